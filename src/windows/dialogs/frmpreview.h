#pragma once

#include "store/apppaths.h"

#include <QDialog>

class ImageBox;
class QScrollBar;

// The cover picture at its natural size, with scroll bars when it is larger than the window.
// A click hides the window; it stays loaded with its size until it is closed, and only then
// writes its size to the settings (section "ApplicationP").
class frmPreview : public QDialog
{
    Q_OBJECT

public:
    frmPreview(const AppPaths &paths, QWidget *parent);
    ~frmPreview() override;

    // Shows the picture of a file; an empty or unreadable file shows none.
    void setPicture(const QString &path);
    // True once the window was closed: it writes nothing more and is about to go.
    bool isUnloaded() const { return m_unloaded; }

    ImageBox *imgImage = nullptr;
    QScrollBar *fsbBottom = nullptr; // along the bottom edge: left and right
    QScrollBar *fsbLeft = nullptr;   // along the right edge: up and down

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void readSettings();
    void writeSettings();
    void applyLayout();
    void applyOuterSize();

    AppPaths m_paths;
    QSize m_outer; // the outer size asked for by the settings, in pixels; -1: none
    bool m_outerFixed = false;
    bool m_unloaded = false;
    bool m_pressed = false;
};
