/*
 * Shows the product's license in a read-only text box and holds the wizard here until the accept
 * box is ticked. The file named under Product/License in the ini is read as RTF when it looks like
 * RTF, and as plain text otherwise. A page that is skipped by setting, already accepted or without
 * a license file ticks the box and moves on by itself.
 */
#include "pages/TFrameLicense.h"

#include "core/GlobalVar.h"
#include "core/RtfReader.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTextEdit>

TFrameLicense::TFrameLicense(QWidget* parent) : TFrameBase(parent) {
    GBoxLicense = Own(new QGroupBox(this), "GBoxLicense", kGroupBoxPlace, "License Agreement");
    REdtLicense = Own(new QTextEdit(GBoxLicense), "REdtLicense", QRect(23, 22, 513, 194));
    REdtLicense->setReadOnly(true);
    REdtLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdtLicense->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChkAccept = Own(new QCheckBox(GBoxLicense), "ChkAccept", QRect(23, 228, 513, 20),
                    "I accept the terms in the License Agreement.");
    QFont bold = ChkAccept->font();
    bold.setBold(true);
    ChkAccept->setFont(bold);
    connect(ChkAccept, &QCheckBox::toggled, this, &TFrameLicense::ChkAcceptClick);
    BtnNext = AddNavigationButtons().Next;
}

bool TFrameLicense::LoadLicense() {
    const QString name = g_Var.Ini->ReadString("Product", "License", "");
    if (name.isEmpty())
        return false;
    QFile file(g_Var.ProgramRelative(name));
    if (!QFileInfo(file).isFile())
        return false;
    REdtLicense->clear();
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (IsRtf(bytes))
        WriteRtfDocument(*REdtLicense->document(), ReadRtf(bytes));
    else
        REdtLicense->setPlainText(DecodePlainText(bytes));
    // The view starts at the top of the text.
    REdtLicense->moveCursor(QTextCursor::Start);
    return true;
}

bool TFrameLicense::CanEnter(TFrameBase* from, int back, LPARAM param) {
    const bool skip = g_Var.Ini->ReadBool("Setting", "SkipLicense", false);
    if (back == 1) {
        // Going back through a skipped page passes on to the page before it.
        if (skip)
            PostWizard(WIZ_BACK);
    } else if (skip || g_Var.LicenseAccepted || !LoadLicense()) {
        // Passed over as accepted: the posted Next is handled once this page is shown.
        ChkAccept->setChecked(true);
        PostWizard(WIZ_NEXT);
    } else {
        ChkAccept->setChecked(false);
    }
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameLicense::Enter(TFrameBase*, int, LPARAM) {
    // toggled fires only when the state changes, so when CanEnter leaves the box as it was, Next's
    // state is set here.
    ChkAcceptClick();
}

void TFrameLicense::ChkAcceptClick() {
    BtnNext->setEnabled(ChkAccept->isChecked());
}

bool TFrameLicense::CanLeave(TFrameBase* to, int back, LPARAM param) {
    // Only leaving forward needs the tick; the acceptance is kept so later forward entries pass
    // over the page.
    if (back == 0) {
        if (!ChkAccept->isChecked())
            return false;
        g_Var.LicenseAccepted = true;
    }
    return TFrameBase::CanLeave(to, back, param);
}
