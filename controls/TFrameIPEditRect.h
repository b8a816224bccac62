#pragma once
// A dotted-quad address typed into four small boxes: the caret runs on from box to box, the boxes take
// digits only and never hold more than 255, and leaving the control fills in the boxes left empty.
#include <QImage>
#include <QWidget>
#include <array>

class TCenterEdit;

class TFrameIPEditRect : public QWidget {
    Q_OBJECT
public:
    explicit TFrameIPEditRect(QWidget* parent);

    // Parts of `text` split at "." go into the boxes in order; boxes without a part become empty.
    void SetText(const QString& text);
    // Empty when every box is; otherwise each box as its number (empty 0, above 255 255) joined with ".".
    QString GetText() const;
    // The raw text of box n, 1 to 4; empty for any other n.
    QString GetOctet(int n) const;
    void SetEnabled(bool on);

    // The boxes in order: "next" and "previous" follow it.
    std::array<TCenterEdit*, 4> Edits{};
    // The backgrounds while enabled and disabled; the dots between the boxes are part of them.
    QImage BgEnabled;
    QImage BgDisabled;

signals:
    // The focus came into the control from another control.
    void Entered();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(QObject* edit) const;
    bool KeyPress(int index, QKeyEvent* key);
    // Moves the focus to box `index`, caret at its start or end, or the whole box selected.
    enum class Caret { Start, End, All };
    void FocusBox(int index, Caret caret);
    void EditChange(int index);
    void FocusChanged(QWidget* old, QWidget* now);
    // The focus left the control: when anything was typed, every box shows its number.
    void FrameExit();
};
