#pragma once
// An edit box that shows its text centred, whatever its width (the boxes of the address editor).
#include <QLineEdit>

class TCenterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCenterEdit(QWidget* parent = nullptr);
};
