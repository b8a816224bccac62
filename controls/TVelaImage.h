#pragma once
// A picture that follows the mouse: it shows one of several state pictures (normal 0, hover or pressed 1,
// disabled 3; the rest free for the owner), taken from separate picture controls or from an image list.
#include "controls/TImage.h"

#include <QList>
#include <QPointer>

class TVelaImage : public TImage {
    Q_OBJECT
public:
    enum { SourceImageList = 0, SourceImages = 1 };
    enum { StyleButton = 0, StylePushButton = 1, StyleTabButton = 2 };
    static constexpr int kImageCount = 8;

    explicit TVelaImage(QWidget* parent = nullptr);

    int ImageSource() const { return m_ImageSource; }
    void SetImageSource(int source) { m_ImageSource = source; }
    // Image0 to Image7: references, not owned. Setting Image0 also shows it; the others are only stored.
    TImage* Image(int index) const;
    void SetImage(int index, TImage* control);
    // A reference, not owned.
    const QList<QImage>* ImageList() const { return m_ImageList; }
    void SetImageList(const QList<QImage>* list);
    int ImageIndex() const { return m_ImageIndex; }
    // Shows state picture `index`; does nothing when its source does not have it.
    void SetImageIndex(int index);
    int ImageStyle() const { return m_ImageStyle; }
    void SetImageStyle(int style) { m_ImageStyle = style; }
    bool MouseOverEffect() const { return m_MouseOverEffect; }
    void SetMouseOverEffect(bool on) { m_MouseOverEffect = on; }
    // Tab-style images with the same tag under the same grandparent form one group.
    int Tag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }

    // The owner calls this once its controls exist: shows the picture ImageIndex refers to.
    void Loaded();

signals:
    void MouseEnter(TVelaImage* sender);
    void MouseLeave(TVelaImage* sender);
    void Click();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MouseCrossed(bool inside);
    void RaiseTabGroup();

    int m_ImageSource = SourceImageList;
    QPointer<TImage> m_Images[kImageCount];
    const QList<QImage>* m_ImageList = nullptr;
    int m_ImageIndex = 0;
    int m_ImageStyle = StyleButton;
    bool m_MouseOverEffect = false;
    int m_Tag = 0;
    bool m_MouseInside = false;
};
