/*
 * Shows the program's prompts with Qt: modal message boxes that return the chosen button, open and
 * save file dialogs, and modeless notices keyed by their text. A second notice with the same text
 * raises the box already shown; withdrawing closes it and forgets the entry.
 */
#include "app/QtPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

QString RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(nullptr, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
        // The type chosen among the filters is the type of a name typed without a suffix.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            // The first "*.ext" pattern of the chosen filter becomes the suffix: "Documents
            // (*.json)" gives json; a filter without one keeps the previous suffix.
            const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
            if (suffix.hasMatch())
                dialog.setDefaultSuffix(suffix.captured(1));
        });
    }
    // The start may be a folder, a file in one, or only a pattern such as "*.tsp" (the filter says that).
    const QFileInfo start(request.folder);
    if (start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
    } else if (!request.folder.isEmpty()) {
        // The dialog opens in the file's folder if that exists, and the name is preselected unless
        // it is a wildcard pattern.
        if (start.absoluteDir().exists())
            dialog.setDirectory(start.absolutePath());
        if (!start.fileName().contains(u'*'))
            dialog.selectFile(start.fileName());
    }
    // Cancel, or an accepted dialog with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QtPrompts::~QtPrompts()
{
    // A box already clicked away has deleted itself and its QPointer reads null, so only boxes
    // still open are deleted.
    for (const auto& [text, box] : m_notices)
        delete box.data();
}

void QtPrompts::Message(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

bool QtPrompts::AskYesNo(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
    // No is the default, so Enter declines.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

YesNoCancel QtPrompts::AskYesNoCancel(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    // Escape or closing the box reaches the default branch and counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    default:
        return YesNoCancel::Cancel;
    }
}

QString QtPrompts::OpenFile(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtPrompts::SaveFile(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

void QtPrompts::ShowNotice(const QString& text, const QString& caption)
{
    // operator[] inserts a null pointer for new text, and the pointer of a box closed since is
    // null too; both build a fresh box.
    QPointer<QMessageBox>& box = m_notices[text];
    if (box) {
        box->raise();
        return;
    }
    // Modeless and not waited for: the outcome that shows it goes on, and later outcomes may withdraw it.
    box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void QtPrompts::WithdrawNotice(const QString& text)
{
    const auto shown = m_notices.find(text);
    if (shown == m_notices.end())
        return;
    if (shown->second)
        shown->second->close();
    // The entry is dropped even when its box was already clicked away.
    m_notices.erase(shown);
}
