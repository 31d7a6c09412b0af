// skingen OUTDIR DESCRIPTIONDIR — renders the default skin: every dialog's layout INI, background, mask
// and state images, the lighting panel's bitmaps and the colour preset template. It fails when a text on
// them, its own or one the program writes there, does not contrast enough with what lies beneath.
#include "DialogRenderer.h"
#include "PanelBitmaps.h"
#include "PresetTemplate.h"
#include "SkinDescription.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <set>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skingen OUTDIR DESCRIPTIONDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir description(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "skingen: cannot create %s\n", argv[1]);
        return 1;
    }
    if (!QFontInfo(QFont("DejaVu Sans")).exactMatch())
        std::fprintf(stderr, "skingen: DejaVu Sans not found (fonts-dejavu-core); legends use a fallback font\n");
    QStringList faults;
    try {
        std::set<int> keyIndices;
        const QDir dialogs(description.filePath("dialogs"));
        for (const QString& name : dialogs.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            const SkinDialog dialog = LoadSkinDialog(dialogs.filePath(name));
            WriteDialogSkin(dialog, out, faults);
            for (const SkinElement& e : dialog.elements)
                if (e.keyIndex >= 0)
                    keyIndices.insert(e.keyIndex);
        }
        WritePanelBitmaps(description.filePath("bitmaps.json"), out, faults);
        WritePresetTemplate(description.filePath("presets.json"), QList<int>(keyIndices.begin(), keyIndices.end()),
                            out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skingen: %s\n", e.what());
        return 1;
    }
    // A text that cannot be read is a fault of the skin as much as a missing picture.
    for (const QString& fault : faults)
        std::fprintf(stderr, "skingen: unreadable: %s\n", qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
}
