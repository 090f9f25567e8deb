#pragma once

#include "store/apppaths.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class QPushButton;

// The About box: a banner, one of three pages (the program, the maker's contact, the computer)
// and a bottom bar with the logo and the page buttons. Built afresh at every opening.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    enum Page { ProgramPage, AuthorPage, SystemPage };

    explicit frmAbout(const AppPaths &paths, QWidget *parent = nullptr);
    ~frmAbout() override;

    void showPage(Page page);
    // The memory that the categories kept for coming back to take (bytes).
    void showHeldCategories(qint64 bytes);

    // "Více systémových informací": the system's own information program, or a message.
    void showSystemInformation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBanner();
    QWidget *buildPage(const QString &name, const QList<QPair<int, const char *>> &captions,
                       const char *captionName, const char *valueName, QList<QLabel *> *values);
    void buildButtonBar();
    void fillProgramPage();
    void fillAuthorPage();
    void fillSystemPage();
    void buttonClicked(int index);
    void keyReleased(int key);

    AppPaths m_paths;
    QList<QPixmap> m_buttonImages; // normal, pressed
    QWidget *picPages = nullptr;
    QList<QWidget *> m_pages;
    QList<QLabel *> m_programValues;
    QList<QLabel *> m_authorValues;
    QList<QLabel *> m_systemValues;
    QPushButton *cmdSysInfo = nullptr;
    QWidget *picButtons = nullptr;
    QList<QLabel *> m_buttons; // the images imgButton(0..3)
    QLabel *imgLogo = nullptr;
};
