// skinshot EXEDIR OUTDIR — shows each skinned dialog as the program builds it: the dialog base loads its
// background and mask, every image button is placed from the layout file with its sheets, and the whole
// dialog is photographed with all buttons in one state at a time. Plain controls are drawn as labelled
// outlines so their places can be checked too.
#include "app/MainSheets.h"
#include "skin/CBaseDialog.h"
#include "skin/CPngButton.h"
#include "skin/CompositeLayoutKeys.h"
#include "skin/FocusLayoutKeys.h"
#include "skin/MainLayoutKeys.h"
#include "skin/ProfileLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "skin/SkinSheet.h"
#include "skin/UpdateLayoutKeys.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <span>

namespace {

// Loads the named images once and makes sheets of the dialog's client size from them.
class Sheets {
public:
    // Every sheet is made for the client size given here.
    Sheets(QString exeDir, QSize client) : m_exeDir(std::move(exeDir)), m_client(client) {}
    const SkinSheet* operator()(const QString& file)
    {
        // Sheets are cached by file name. A missing image still gets a sheet, so it is reported
        // once and callers always get a pointer. The unique_ptr keeps each sheet at one address
        // for the lifetime of the Sheets.
        auto& sheet = m_sheets[file];
        if (!sheet) {
            const QImage image = LoadImageFile(m_exeDir, "Skins/" + file);
            if (image.isNull())
                std::fprintf(stderr, "skinshot: %s is missing; its sheet stays blank\n", qPrintable(file));
            sheet = std::make_unique<SkinSheet>(MakeSkinSheet(image, m_client));
        }
        return sheet.get();
    }

private:
    QString m_exeDir;
    QSize m_client;
    std::map<QString, std::unique_ptr<SkinSheet>> m_sheets;
};

// Uses the view's length, since a string_view need not end in a null character.
QString Text(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// name becomes part of the output file name; apply puts one button into the state.
struct Shot {
    QString name;
    std::function<void(CPngButton&)> apply;
};

void Hover(CPngButton& button)
{
    // The local, scene and global positions are all (1, 1), a point just inside the button.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
}

class DialogShot {
public:
    // m_ini is the full path of the layout file in Skins, and it is set before the body uses it.
    DialogShot(const QString& exeDir, const QString& ini) : m_ini(QDir(exeDir).filePath("Skins/" + ini))
    {
        m_dialog = std::make_unique<CBaseDialog>(nullptr, m_ini, QDir(exeDir).filePath("Skins"));
        m_dialog->show();
        // The sheets take the dialog's size after show(), the size that grab() later photographs.
        m_sheets = std::make_unique<Sheets>(exeDir, m_dialog->size());
    }

    Sheets& SheetsOf() { return *m_sheets; }
    QSize ClientSize() const { return m_dialog->size(); }

    void Place(std::span<const LayoutKey> keys, const std::function<SheetSet(const QString& key)>& sheetsOf)
    {
        // Image buttons are parented to the dialog, tagged with their layout key for
        // ShootComposite, and recorded for Take. Controls become dashed, labelled outlines. Keys
        // with any other placement are skipped.
        for (const LayoutKey& k : keys) {
            const QString key = Text(k.key);
            if (k.placement == Placement::ImageButton) {
                auto* button = new CPngButton(m_dialog.get());
                button->setProperty("layoutKey", key);
                const SheetSet s = sheetsOf(key);
                // Take skips buttons that are not visible, so a button hidden after this show()
                // stays out of every state.
                button->show();
                PlaceImageButton(*button, m_ini, u"BUTTONINFO", key, s);
                m_buttons.push_back({key, button});
            } else if (k.placement == Placement::Control) {
                auto* outline = new QLabel(key, m_dialog.get());
                outline->setStyleSheet("color: rgba(255,255,255,110); border: 1px dashed rgba(255,255,255,70);"
                                       "font-size: 8px;");
                outline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                PlaceControl(*outline, m_ini, u"BUTTONINFO", key);
                outline->show();
            }
        }
    }

    void PlaceArrow(const QString& key, const QString& frameKey, const SkinSheet* sheet)
    {
        // The arrow is not recorded in m_buttons, so no shot changes its state.
        auto* arrow = new CPngButton(m_dialog.get());
        arrow->show();
        PlaceImageButtonFrom(*arrow, m_ini, u"BUTTONINFO", key, u"BUTTONINFO2", frameKey, sheet);
    }

    // Photographs the dialog, cut to its shape, with `shot` applied to the buttons `which` selects.
    void Take(const QString& path, const Shot& shot, const std::function<bool(const QString&)>& which)
    {
        // Every visible button is first reset to enabled, up, unchecked and without alternates.
        // This way a state from an earlier shot, such as pressed, never carries into the next one.
        for (auto& [key, button] : m_buttons) {
            if (!button->isVisible())
                continue;
            button->setEnabled(true);
            button->setDown(false);
            button->SetChecked(false, false);
            button->SetAlternate(nullptr, nullptr, false, 0);
            if (which(key))
                shot.apply(*button);
        }
        // Painting through the dialog's mask onto white leaves everything outside its shape white.
        const QImage picture = m_dialog->grab().toImage();
        QImage shaped(picture.size(), QImage::Format_RGB32);
        shaped.fill(Qt::white);
        QPainter painter(&shaped);
        painter.setClipRegion(m_dialog->mask());
        painter.drawImage(0, 0, picture);
        painter.end();
        if (!shaped.save(path))
            std::fprintf(stderr, "skinshot: cannot write %s\n", qPrintable(path));
    }

private:
    QString m_ini;
    std::unique_ptr<CBaseDialog> m_dialog;
    std::unique_ptr<Sheets> m_sheets;
    std::vector<std::pair<QString, CPngButton*>> m_buttons;
};

// The order matters: ShootComposite takes kStates[0] as its normal shot.
const std::vector<Shot> kStates{
    {"normal", [](CPngButton&) {}},
    {"hover", Hover},
    {"pressed", [](CPngButton& b) { b.setDown(true); }},
    {"disabled", [](CPngButton& b) { b.setEnabled(false); }},
    {"checked", [](CPngButton& b) { b.SetChecked(true, false); }},
};

bool Any(const QString&)
{
    return true;
}

bool IsKey(const QString& key)
{
    return key.startsWith("KEY_") || key.startsWith("FUNC_G");
}

void ShootMain(const QString& exeDir, const QDir& out)
{
    DialogShot shot(exeDir, "Main.ini");
    // The window's own sheets and sets, decoded as the window decodes them when it first shows.
    MainSheets sheets;
    sheets.Take(MainSheets::StartFirstLooks(exeDir, shot.ClientSize()));
    sheets.Take(MainSheets::DecodeLaterLooks(exeDir, shot.ClientSize()));
    // The listed keys get their own sets, and the four lock keys share the indicator set; every
    // other image button gets the key set.
    const std::map<QString, SheetSet> special{
        {"TALVEN_LINK", sheets.LinkSet()},      {"CONTROL2_APPLY", sheets.ApplySet()},
        {"LOCK_CAPS", sheets.IndicatorSet()},   {"LOCK_NUM", sheets.IndicatorSet()},
        {"LOCK_SCROLL", sheets.IndicatorSet()}, {"LOCK_AB", sheets.IndicatorSet()},
        {"FLIP_0", sheets.FlipBackgroundSet()}, {"TALVEN_VER", sheets.PlainSet()},
    };
    shot.Place(kMainLayoutKeys, [&](const QString& key) {
        const auto it = special.find(key);
        return it != special.end() ? it->second : sheets.KeySet();
    });
    // Both arrows share the arrows sheet.
    shot.PlaceArrow("LEFT_ARROW", "DOWN_ARROW_LEFT1", &sheets.arrows);
    shot.PlaceArrow("RIGHT_ARROW", "DOWN_ARROW_RIGHT1", &sheets.arrows);
    // One picture per state, e.g. main_hover.png, with the state applied to all buttons.
    for (const Shot& state : kStates)
        shot.Take(out.filePath("main_" + state.name + ".png"), state, Any);
    // The marks shot gives the mark sheets only to keys that IsKey accepts. The last SetAlternate
    // argument depends on whether the key's x position is a multiple of 3, so one picture shows
    // keys with both values.
    shot.Take(
        out.filePath("main_switchmarks.png"),
        {"marks",
         [&](CPngButton& b) { b.SetAlternate(&sheets.markOff, &sheets.markOn, true, b.geometry().x() % 3 == 0); }},
        IsKey);
}

void ShootComposite(const QString& exeDir, const QDir& out)
{
    static const QStringList kMacroButtons{"FUNC_MACRO_ADD",     "FUNC_MACRO_DELETE", "FUNC_MACRO_RECORD",
                                           "FUNC_MACRO_DELETE2", "FUNC_MACRO_CLEAR",  "FUNC_MACRO_UP_TOP",
                                           "FUNC_MACRO_UP",      "FUNC_MACRO_DOWN",   "FUNC_MACRO_DOWN_BOTTOM"};
    static const QStringList kMacroEditButtons{"CONTROL_KEY", "CONTROL_MEDIA", "CONTROL_FUNCTION", "CONTROL_TITLE",
                                               "CONTROL_CLEAR"};
    struct Page {
        QString name;
        QString stem;
        bool macroEdit;
    };
    // Each page builds a fresh dialog, so buttons from one page never stack on the next.
    // "macroedit" uses the same macro_ mask sheets as "macro" but gives the edit buttons the
    // macro2 set.
    for (const Page& page : {Page{"key", "key_", false}, Page{"macro", "macro_", false}, Page{"media", "media_", false},
                             Page{"function", "function_", false}, Page{"macroedit", "macro_", true}}) {
        DialogShot shot(exeDir, "Composite.ini");
        Sheets& s = shot.SheetsOf();
        const SheetSet keySet{s("key_normal.jpg"), s("key_over.jpg"), s("key_down.jpg"), s("key_normal.jpg"),
                              s("key_down.jpg")};
        const SheetSet macroSet{s("macro_normal.jpg"), s("macro_over.jpg"), s("macro_down.jpg"), s("macro_disable.jpg"),
                                s("macro_down.jpg")};
        const SheetSet macro2Set{s("macro2_normal.jpg"), s("macro2_over.jpg"), s("macro2_down.jpg"),
                                 s("macro2_disable.jpg"), s("macro2_down.jpg")};
        // The mask's fourth slot takes macro_disable.jpg for the macro_ stem and the normal sheet
        // for every other stem, e.g. media_normal.jpg.
        const QString fourth = page.stem == "macro_" ? "macro_disable.jpg" : page.stem + "normal.jpg";
        const SheetSet maskSet{s(page.stem + "normal.jpg"), s(page.stem + "over.jpg"), s(page.stem + "down.jpg"),
                               s(fourth), s(page.stem + "normal.jpg")};
        shot.Place(kCompositeLayoutKeys, [&](const QString& key) {
            if (key == "CONTROL_MASK")
                return maskSet;
            if (kMacroButtons.contains(key))
                return macroSet;
            if (page.macroEdit && kMacroEditButtons.contains(key))
                return macro2Set;
            return keySet;
        });
        // The mask and the title are always disabled; in macro-edit mode so are the other tabs and Clear.
        auto alwaysDisabled = [&](const QString& key) {
            return key == "CONTROL_MASK" || key == "CONTROL_TITLE" ||
                   (page.macroEdit && kMacroEditButtons.contains(key));
        };
        // The state is applied first and the fixed buttons are disabled after it, so no state
        // re-enables them. state is captured by copy, so the returned Shot does not refer to the
        // parameter. alwaysDisabled is captured by reference and outlives every Take in this loop
        // body.
        auto withFixedLooks = [&](const Shot& state) {
            return Shot{state.name, [&, state](CPngButton& b) {
                            const QString key = b.property("layoutKey").toString();
                            state.apply(b);
                            if (alwaysDisabled(key))
                                b.setEnabled(false);
                        }};
        };
        const QString prefix = "composite_" + page.name + "_";
        // Only the macro page gets all five states; every other page, macroedit included, gets
        // just its normal picture.
        if (page.name == "macro") {
            for (const Shot& state : kStates)
                shot.Take(out.filePath(prefix + state.name + ".png"), withFixedLooks(state), Any);
        } else {
            shot.Take(out.filePath(prefix + "normal.png"), withFixedLooks(kStates[0]), Any);
        }
    }
}

void ShootSimple(const QString& exeDir, const QDir& out, const QString& ini, const QString& name,
                 std::span<const LayoutKey> keys, const std::function<SheetSet(Sheets&)>& setOf)
{
    DialogShot shot(exeDir, ini);
    // One set serves every button of these dialogs.
    const SheetSet set = setOf(shot.SheetsOf());
    shot.Place(keys, [&](const QString&) { return set; });
    for (const Shot& state : kStates)
        shot.Take(out.filePath(name + "_" + state.name + ".png"), state, Any);
}

// All of the lighting panel's small pictures on one sheet, each with its file name.
void ShootBitmaps(const QString& exeDir, const QDir& out)
{
    const QDir skins(QDir(exeDir).filePath("Skins"));
    const QStringList names = skins.entryList({"*.bmp"}, QDir::Files, QDir::Name);
    const int columns = 6;
    const QSize cell(200, 56);
    // Rows are rounded up: 13 bitmaps in 6 columns need (13 + 5) / 6 = 3 rows.
    QImage sheet(cell.width() * columns, cell.height() * int((names.size() + columns - 1) / columns),
                 QImage::Format_RGB32);
    sheet.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int i = 0; i < names.size(); ++i) {
        const QPoint at((i % columns) * cell.width() + 4, (i / columns) * cell.height() + 4);
        painter.drawImage(at, QImage(skins.filePath(names[i])));
        // The name sits 30 units below the image's corner in each 200 × 56 cell.
        painter.drawText(QRect(at + QPoint(0, 30), QSize(cell.width() - 8, 20)), Qt::AlignLeft, names[i]);
    }
    painter.end();
    sheet.save(out.filePath("panel_bitmaps.png"));
}

// The offscreen platform cannot shape windows; the shots apply the mask themselves.
void QuietMaskWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only that warning is dropped; every other message goes to stderr, and fatal ones still
    // abort.
    if (!message.contains("does not support setting window masks"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform and the message handler are set before QApplication exists, since the platform
    // is chosen when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMaskWarning);
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skinshot EXEDIR OUTDIR\n");
        return 2;
    }
    const QString exeDir = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    ShootMain(exeDir, out);
    ShootComposite(exeDir, out);
    ShootBitmaps(exeDir, out);
    // The update dialog has two looks.
    ShootSimple(exeDir, out, "Profile.ini", "profile", kProfileLayoutKeys, [](Sheets& s) {
        return SheetSet{s("Profile_normal.jpg"), s("Profile_over.jpg"), s("Profile_down.jpg"), s("Profile_disable.jpg"),
                        s("Profile_normal.jpg")};
    });
    ShootSimple(exeDir, out, "Focus.ini", "focus", kFocusLayoutKeys, [](Sheets& s) {
        return SheetSet{s("Focus_normal.jpg"), s("Focus_over.jpg"), s("Focus_down.jpg"), s("Focus_down.jpg"),
                        s("Focus_normal.jpg")};
    });
    // This set repeats sheets: the third slot takes update_over.jpg and the fourth takes
    // update_normal.jpg.
    ShootSimple(exeDir, out, "UpdateDlg.ini", "update", kUpdateLayoutKeys, [](Sheets& s) {
        return SheetSet{s("update_normal.jpg"), s("update_over.jpg"), s("update_over.jpg"), s("update_normal.jpg"),
                        s("update_normal.jpg")};
    });
    return 0;
}
