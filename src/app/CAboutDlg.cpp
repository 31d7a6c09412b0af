/*
 * Lays out the about dialog's description, version lines, rights line, link and OK button, then
 * fills in their texts in the current language and shows itself. ApplyLanguage reloads the texts
 * and calls ShowVersions, which rebuilds the program and firmware lines from m_firmwareVersion.
 * ShowFirmwareVersion updates that field when a keyboard reports a version.
 */
#include "app/CAboutDlg.h"

#include "model/ConfigBlock.h"
#include "platform/ProgramVersion.h"
#include "skin/CHyperLink.h"
#include "skin/ColorStatic.h"
#include "skin/MainIds.h"
#include "storage/LanguageChoice.h"
#include "storage/Localisation.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const QString& linkTarget, uint16_t firmwareVersion)
    : m_firmwareVersion(firmwareVersion), m_description(new ColorStatic(this)), m_versions(new ColorStatic(this)),
      m_rights(new ColorStatic(this)), m_link(new CHyperLink(this)), m_ok(new QPushButton(this))
{
    // Closing the dialog also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_description->setObjectName(QString::number(MainId::kAboutDescription));
    m_rights->setObjectName(QString::number(MainId::kAboutRights));
    m_versions->setObjectName(QStringLiteral("AboutVersions"));
    m_link->setObjectName(QString::number(MainId::kAboutLink));
    m_ok->setObjectName(QString::number(MainId::kAboutOk));
    m_link->SetURL(linkTarget);
    // The link shows its own target as its text.
    m_link->setText(linkTarget);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addWidget(m_versions);
    layout->addWidget(m_rights);
    layout->addWidget(m_link);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    ApplyLanguage(CurrentLanguageIndex());
    show();
}

void CAboutDlg::ApplyLanguage(int index)
{
    setWindowTitle(LoadText(u"LANG_ABOUT_TITLE", index));
    m_description->setText(LoadText(u"GUANYU_JIESHAO", index));
    m_rights->setText(LoadText(u"GUANYU_BANQUAN", index));
    // The palette's text colour: black would vanish on the program's dark palette.
    m_description->SetTextColour(ToColourRef(palette().color(QPalette::WindowText)));
    m_rights->SetTextColour(ToColourRef(palette().color(QPalette::WindowText)));
    m_ok->setText(LoadText(u"LANG_ABOUT_OK", index));
    ShowVersions();
}

void CAboutDlg::ShowFirmwareVersion(uint16_t version)
{
    // A 0 means the version could not be read; the last known version, or the "not known" line,
    // stays.
    if (version == 0)
        return;
    m_firmwareVersion = version;
    ShowVersions();
}

void CAboutDlg::ShowVersions()
{
    const QString program = FormatText(LoadText(u"ABOUT_PROGRAM_VERSION", u"Version %s"), ProgramVersion());
    // Until a version has been read, the firmware line says so instead of formatting a 0.
    const QString firmware =
        m_firmwareVersion != 0
            ? FormatText(LoadText(u"ABOUT_FIRMWARE_VERSION", u"Keyboard firmware %s"),
                         FirmwareVersionText(m_firmwareVersion))
            : LoadText(u"ABOUT_NO_FIRMWARE_VERSION", u"Keyboard firmware: not known, no keyboard was read yet");
    // Program version on the first line, firmware on the second.
    m_versions->setText(program + u'\n' + firmware);
    m_versions->SetTextColour(0);
}

void CAboutDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 is taken here and not passed on; every other key keeps QDialog's own handling, such as
    // Escape and Enter.
    if (event->key() == Qt::Key_F1) {
        emit HelpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}
