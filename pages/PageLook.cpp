/*
 * Walks the components of a CComponentOwner and keeps the widgets that are shown and not named
 * ImgBG. For each kept widget it reports a caption that does not fit or a rectangle that leaves
 * its parent. It then compares each pair of kept widgets that share a parent and reports each
 * intersecting pair once. CaptionFits chooses its measure by widget type, and a widget of any
 * other type counts as fitting.
 */
#include "pages/PageLook.h"

#include "core/Components.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

// Group boxes and plain buttons compare the caption's advance plus a fixed margin with the width:
// a group box title 100 pixels wide needs a box at least 116 wide.
bool CaptionFits(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        // Word-wrapped labels are measured by the height they need at their current width; other
        // labels must fit their size hint in both width and height.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        return needed <= label->height() &&
               (label->wordWrap() || label->sizeHint().width() <= label->width());
    }
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return metrics.horizontalAdvance(box->title()) + 16 <= box->width();
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return control->sizeHint().width() <= control->width();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return metrics.horizontalAdvance(button->text()) + 8 <= button->width();
    return true;
}

QList<CLookFinding> LookFindings(const CComponentOwner& owner) {
    QList<CLookFinding> findings;
    QList<QWidget*> controls;
    for (QObject* component : owner.Components()) {
        auto* control = qobject_cast<QWidget*>(component);
        if (!control || control->objectName() == "ImgBG" || control->isHidden())
            continue;
        controls << control;
        const QString name = control->objectName();
        if (control->parentWidget() && !control->parentWidget()->rect().contains(control->geometry()))
            findings.append(
                {CLookFinding::OutsideParent, control, nullptr, name + " lies outside its parent"});
        if (!CaptionFits(control))
            findings.append(
                {CLookFinding::CutCaption, control, nullptr, name + " is too small for its text"});
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                findings.append(
                    {CLookFinding::Overlap, a, b, a->objectName() + " overlaps " + b->objectName()});
        }
    return findings;
}
