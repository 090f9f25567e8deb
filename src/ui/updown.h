#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down spinner bound to a text box: each arrow click moves its own value one step within
// its bounds and writes the value into the box as decimal digits. It does not wrap.
class UpDown : public QWidget
{
    Q_OBJECT

public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent);

    int value() const { return m_value; }
    void setValue(int value);
    void stepBy(int steps);

private:
    QLineEdit *m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum;
    int m_maximum;
    int m_value;
};
