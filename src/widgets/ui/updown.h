#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down spinner bound to a text box: each arrow click takes the number the box shows, moves
// it one step, keeps it within the spinner's bounds and writes it back as decimal digits. A box
// without a number (empty, or other text) counts as the spinner's first value, its minimum. It
// does not wrap.
class UpDown : public QWidget
{
    Q_OBJECT

public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent);

    // The number the box shows, or the minimum when it shows none.
    qlonglong value() const;
    void stepBy(int steps);

private:
    QLineEdit *m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum;
    int m_maximum;
};
