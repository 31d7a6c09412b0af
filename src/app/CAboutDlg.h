// The about box: a plain window with the program's description, its version and the keyboard's firmware
// version, the rights line and the vendor's address.
#pragma once

#include <QDialog>

#include <cstdint>

class CHyperLink;
class ColorStatic;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // Shows itself at once, modeless, and is gone when closed. `firmwareVersion` is the keyboard's as last
    // read, 0 when none was.
    CAboutDlg(const QString& linkTarget, uint16_t firmwareVersion);

    // The texts in language `index`.
    void ApplyLanguage(int index);
    // A keyboard arrived with `version` (0: it could not be read, and the version shown stays).
    void ShowFirmwareVersion(uint16_t version);

    CHyperLink* Link() const { return m_link; }

signals:
    void HelpRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowVersions();

    uint16_t m_firmwareVersion;
    ColorStatic* m_description;
    ColorStatic* m_versions;
    ColorStatic* m_rights;
    CHyperLink* m_link;
    QPushButton* m_ok;
};
