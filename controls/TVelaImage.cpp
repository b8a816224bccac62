/*
 * Shows one of up to eight state pictures, chosen through SetImageIndex from either the picture
 * controls or the image list, according to ImageSource. An index that the source lacks is ignored
 * and leaves ImageIndex unchanged. Mouse crossing, presses, focus and enable changes call
 * SetImageIndex with 0, 1 or 3. m_MouseInside remembers the mouse, so losing focus or being
 * re-enabled restores the right picture. Click comes from a left release inside the control or
 * from Space or Enter.
 */
#include "controls/TVelaImage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

// Used as a button, so it takes the keyboard focus like one.
TVelaImage::TVelaImage(QWidget* parent) : TImage(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

TImage* TVelaImage::Image(int index) const {
    // The pointers are QPointers, so a deleted picture control reads as null here.
    return index >= 0 && index < kImageCount ? m_Images[index].data() : nullptr;
}

void TVelaImage::SetImage(int index, TImage* control) {
    if (index < 0 || index >= kImageCount)
        return;
    m_Images[index] = control;
    if (index == 0 && control) {
        SetPicture(control->Picture());
        m_ImageIndex = 0;
    }
}

void TVelaImage::SetImageList(const QList<QImage>* list) {
    // Shows entry 0 at once. With a null list nothing changes.
    m_ImageList = list;
    SetImageIndex(0);
}

void TVelaImage::SetImageIndex(int index) {
    QImage picture;
    if (m_ImageSource == SourceImages) {
        TImage* control = Image(index);
        if (!control)
            return;
        picture = control->Picture();
    } else {
        if (!m_ImageList || index < 0 || index >= m_ImageList->size())
            return;
        picture = m_ImageList->at(index);
    }
    m_ImageIndex = index;
    SetPicture(picture);
}

void TVelaImage::Loaded() {
    // With an image list the picture was already shown by SetImageList, so only picture controls
    // need this.
    if (m_ImageSource == SourceImages && Image(m_ImageIndex))
        SetPicture(Image(m_ImageIndex)->Picture());
}

void TVelaImage::enterEvent(QEnterEvent* event) {
    TImage::enterEvent(event);
    MouseCrossed(true);
}

void TVelaImage::leaveEvent(QEvent* event) {
    TImage::leaveEvent(event);
    MouseCrossed(false);
}

// A disabled image remembers where the mouse is but neither changes nor reports.
void TVelaImage::MouseCrossed(bool inside) {
    m_MouseInside = inside;
    if (!isEnabled())
        return;
    if (m_MouseOverEffect)
        SetImageIndex(inside || hasFocus() ? 1 : 0);
    if (inside)
        emit MouseEnter(this);
    else
        emit MouseLeave(this);
}

void TVelaImage::mousePressEvent(QMouseEvent* event) {
    TImage::mousePressEvent(event);
    // A push button shows 1 only while held; a tab stays at 1 and raises the other tabs of its
    // group.
    if (m_ImageStyle == StylePushButton) {
        SetImageIndex(1);
    } else if (m_ImageStyle == StyleTabButton) {
        SetImageIndex(1);
        RaiseTabGroup();
    }
}

void TVelaImage::mouseReleaseEvent(QMouseEvent* event) {
    TImage::mouseReleaseEvent(event);
    if (m_ImageStyle == StylePushButton)
        SetImageIndex(0);
    // A release outside the control is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

// One tab of a group is down: the others with the same tag under the same grandparent come up.
void TVelaImage::RaiseTabGroup() {
    QWidget* grandparent = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (!grandparent)
        return;
    // findChildren searches at any depth, so tabs anywhere under the grandparent belong to the
    // group.
    for (TVelaImage* other : grandparent->findChildren<TVelaImage*>())
        if (other != this && other->m_ImageStyle == StyleTabButton && other->m_Tag == m_Tag)
            other->SetImageIndex(0);
}

void TVelaImage::changeEvent(QEvent* event) {
    TImage::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    // When the source has no picture 3, the current picture stays.
    if (!isEnabled())
        SetImageIndex(3);
    else
        SetImageIndex(m_MouseOverEffect && m_MouseInside ? 1 : 0);
    update();
}

// The keyboard focus shows as the mouse does, and Space or Enter click.
void TVelaImage::focusInEvent(QFocusEvent* event) {
    TImage::focusInEvent(event);
    if (m_MouseOverEffect && isEnabled())
        SetImageIndex(1);
}

void TVelaImage::focusOutEvent(QFocusEvent* event) {
    TImage::focusOutEvent(event);
    if (m_MouseOverEffect && isEnabled() && !m_MouseInside)
        SetImageIndex(0);
}

void TVelaImage::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag is ignored so keypad Enter counts. Auto-repeat is ignored so holding the key
    // clicks once.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit Click();
        return;
    }
    TImage::keyPressEvent(event);
}
