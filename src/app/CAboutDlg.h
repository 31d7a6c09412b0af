// The about box: a plain window with the program's description, the rights line and the vendor's address.
#pragma once

#include <QDialog>

class CHyperLink;
class ColorStatic;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // Shows itself at once, modeless, and is gone when closed.
    explicit CAboutDlg(const QString& linkTarget);

    // The texts in language `index`.
    void ApplyLanguage(int index);

    CHyperLink* Link() const { return m_link; }

signals:
    void HelpRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ColorStatic* m_description;
    ColorStatic* m_rights;
    CHyperLink* m_link;
    QPushButton* m_ok;
};
