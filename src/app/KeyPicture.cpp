/*
 * Builds the main window's keyboard picture from image buttons kept in a map by control id, and
 * keeps their captions, switch marks, bank texts and flip state in step with the current profile's
 * key bank in the edit model. Create must run first: it makes the indicator and background
 * buttons, lets PlaceKeys add the layout keys, then adds the second row, spare button, arrows and
 * outline layer. Every later method looks buttons up through Button. Reads and writes of key
 * records take the models' edit lock. Flip arrows are placed through a queued call, after the
 * paint that asked for them.
 */
#include "app/KeyPicture.h"

#include "app/KeyButtonCodes.h"
#include "app/MainSheets.h"
#include "editors/KeyCaptions.h"
#include "model/ConfigBlock.h"
#include "model/KeyControlTable.h"
#include "model/Models.h"
#include "platform/SettingsStore.h"
#include "skin/CPngButton.h"
#include "skin/MainIds.h"
#include "skin/MainLayoutKeys.h"
#include "skin/OutlineLayer.h"
#include "skin/SkinPlacement.h"
#include "storage/Localisation.h"

#include <QMetaObject>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr QStringView kFlipEntry = u"Flip";
// A position in the G-key table, not a G number: positions 5 and up are disabled in PlaceKeys, get
// no bank letter in ShowBank and are never painted by ClickKey.
constexpr int kFirstBigGKey = 5;  // G6-G9 always go to the key editor

// A linear search of an id table; -1 when the id is absent, so callers test for >= 0. A non-G id
// thus gives -1 from GKeyPosition, which is below kFirstBigGKey.
int PositionIn(const auto& ids, int controlId)
{
    const auto found = std::find(ids.begin(), ids.end(), controlId);
    return found == ids.end() ? -1 : int(found - ids.begin());
}

int KeyButtonPosition(int controlId)
{
    return PositionIn(kKeyControlIds, controlId);
}

int GKeyPosition(int controlId)
{
    return PositionIn(kGKeyControlIds, controlId);
}

}  // namespace

KeyPicture::KeyPicture(QWidget& dialog, Models& models, const MainSheets& sheets, QString mainIni,
                       std::function<bool()> bankB)
    : LightingPicture(&dialog), m_dialog(dialog), m_models(models), m_sheets(sheets), m_mainIni(std::move(mainIni)),
      m_bankB(std::move(bankB))
{
}

// The button is a child of the dialog. emplace keeps an existing entry for the id, which is why
// PlaceKeys looks an id up first and makes a button only when none exists.
CPngButton* KeyPicture::MakeButton(int controlId)
{
    auto* button = new CPngButton(&m_dialog);
    button->setObjectName(QString::number(controlId));
    m_buttons.emplace(controlId, button);
    return button;
}

// nullptr for an id never made. ShowSelected and ShowKeyColours test for it; the other callers
// rely on Create having made the id.
CPngButton* KeyPicture::Button(int controlId) const
{
    const auto found = m_buttons.find(controlId);
    return found != m_buttons.end() ? found->second : nullptr;
}

void KeyPicture::Create()
{
    // Made first, so that the keys drawn over them stay on top.
    for (int id : {MainId::kFlipBackground, MainId::kBank, MainId::kLockCaps, MainId::kLockNum, MainId::kLockScroll})
        MakeButton(id)->setEnabled(false);
    // Only the four indicators stay disabled; the background is re-enabled at once.
    Button(MainId::kFlipBackground)->setEnabled(true);
    // PlaceKeys finds the five buttons made above and places them instead of making new ones.
    PlaceKeys();
    // The second row starts disabled; ApplyFlip at the end enables it when the stored flip setting
    // is set.
    for (int i = 0; i < MainId::kSecondRowCount; ++i) {
        CPngButton* button = MakeButton(MainId::kFirstSecondRow + i);
        button->setEnabled(false);
        connect(button, &CPngButton::clicked, this, [this, i] { ClickKey(MainId::kFirstSecondRow + i); });
    }
    CPngButton* spare = MakeButton(MainId::kSpare);
    spare->setEnabled(false);
    spare->hide();
    for (int id : {MainId::kArrowLeft, MainId::kArrowRight}) {
        CPngButton* arrow = MakeButton(id);
        arrow->setEnabled(false);
        // Zero-sized until PlaceArrow gives the arrow its geometry from the layout.
        arrow->resize(0, 0);
    }
    Button(MainId::kBracketRight)->raise();
    // Made after every button, so as the newest child of the dialog it stacks above the keys.
    m_outlines = new OutlineLayer(m_dialog);

    for (auto [id, side] : {std::pair{MainId::kFlipLeft, Side::Left}, std::pair{MainId::kFlipRight, Side::Right}}) {
        CPngButton* flip = Button(id);
        connect(flip, &CPngButton::clicked, this, &KeyPicture::ToggleFlip);
        // The arrow beside a flip button shows whenever the button is drawn in its plain look.
        flip->SetAfterPaint(
            [this, side = side](CPngButton*, bool showingNormal) { UpdateArrow(side, -1, showingNormal); });
    }
    // Brings the F1-F4 row, the second row and the arrows in line with the stored setting.
    ApplyFlip();
}

void KeyPicture::PlaceKeys()
{
    // Only image-button entries that are keys, G keys, Fn, indicators, flip buttons or the flip
    // background get a button; any other layout entry is skipped.
    for (const LayoutKey& key : kMainLayoutKeys) {
        if (key.placement != Placement::ImageButton)
            continue;
        const int id = key.controlId;
        const bool isKey = KeyButtonPosition(id) >= 0 || GKeyPosition(id) >= 0 || id == kFnKeyControlId;
        const bool isIndicator =
            id == MainId::kBank || id == MainId::kLockCaps || id == MainId::kLockNum || id == MainId::kLockScroll;
        const bool isFlip = id == MainId::kFlipLeft || id == MainId::kFlipRight;
        if (!isKey && !isIndicator && !isFlip && id != MainId::kFlipBackground)
            continue;
        CPngButton* button = Button(id) != nullptr ? Button(id) : MakeButton(id);
        const SheetSet sheets = isIndicator                     ? m_sheets.IndicatorSet()
                                : id == MainId::kFlipBackground ? m_sheets.FlipBackgroundSet()
                                                                : m_sheets.KeySet();
        PlaceImageButton(*button, m_mainIni, u"BUTTONINFO", LayoutKeyName(key.key), sheets);
        // Only keys get the click route into ClickKey; indicators, flip buttons and the background
        // do not.
        if (isKey)
            connect(button, &CPngButton::clicked, this, [this, id] { ClickKey(id); });
        if (GKeyPosition(id) >= kFirstBigGKey)
            button->setEnabled(false);
    }
}

KeyBank KeyPicture::ProfileBank() const
{
    const int profile = CachedCurrentProfile();
    // A cached profile outside 0..kProfileCount-1, such as -1 while unknown, falls back to profile
    // 0.
    return m_models.edit.keyImage.Bank(profile >= 0 && profile < kProfileCount ? profile : 0);
}

int KeyPicture::GKeySlot(int index) const
{
    // The bank is asked on every call, so the same G key maps to a different record after a bank
    // switch: index 2 gives kFirstGKeySlotA + 2 in bank A and kFirstGKeySlotB + 2 in bank B.
    return (m_bankB() ? kFirstGKeySlotB : kFirstGKeySlotA) + index;
}

void KeyPicture::ClickKey(int controlId)
{
    // Fn has no record: it can only be painted, and only while the lighting switch is on.
    if (controlId == kFnKeyControlId) {
        if (m_lightingSwitch)
            emit PaintKeyRequested(controlId);
        return;
    }
    const int keyPosition = KeyButtonPosition(controlId);
    const int gPosition = GKeyPosition(controlId);
    if (keyPosition < 0 && gPosition < 0)
        return;  // D1-D6 and the spare button have no key
    // Checked before any mode, so a missing key is neither painted, marked nor edited.
    if (keyPosition >= 0 && !KeyboardHasKeyOfButton(controlId))
        return;  // neither its assignment nor its colour could reach the keyboard; its tooltip says so
    // An ordinary key has gPosition -1, which is below 5, so every key button and G1-G5 are
    // painted; G6-G9 fall through to switch mode or the editor.
    if (m_lightingSwitch && gPosition < kFirstBigGKey) {
        emit PaintKeyRequested(controlId);
        return;
    }
    if (m_switchMode) {
        // Both dereferences hold: the checks above passed, so the control is a key button or G key
        // with a slot and a button.
        ToggleSwitchMark(*Button(controlId), *SlotOfControl(controlId));
        return;
    }
    emit EditKeyRequested(controlId);
}

void KeyPicture::ToggleSwitchMark(CPngButton& button, int slot)
{
    // Any nonzero mark becomes 0 and 0 becomes 1. The result is copied out so that the button and
    // the signal are updated after the lock is released.
    bool marked;
    {
        const std::lock_guard lock(m_models.editLock);
        KeyAction& record = ProfileBank()[std::size_t(slot)];
        record.switchMark = record.switchMark != 0 ? 0 : 1;
        marked = record.switchMark != 0;
    }
    button.SetAlternate(&m_sheets.markOff, &m_sheets.markOn, true, marked ? 1 : 0);
    emit AssignmentsChanged();
}

std::optional<bool> KeyPicture::SwitchMark(int controlId) const
{
    const std::optional<int> slot = SlotOfControl(controlId);
    if (!slot)
        return std::nullopt;
    const std::lock_guard lock(m_models.editLock);
    return ProfileBank()[std::size_t(*slot)].switchMark != 0;
}

// A key button's record is the row at the same position in kKeyButtonRows; a G key's depends on
// the current bank through GKeySlot.
std::optional<int> KeyPicture::SlotOfControl(int controlId) const
{
    const int keyPosition = KeyButtonPosition(controlId);
    if (keyPosition >= 0)
        return kKeyButtonRows[std::size_t(keyPosition)];
    const int gPosition = GKeyPosition(controlId);
    if (gPosition >= 0)
        return GKeySlot(gPosition);
    return std::nullopt;
}

void KeyPicture::ShowSelected(int controlId, bool selected)
{
    CPngButton* button = Button(controlId);
    if (button == nullptr)
        return;
    button->SetSheets(selected ? m_sheets.SelectedKeySet() : m_sheets.KeySet());
}

void KeyPicture::SetSwitchMode(bool on)
{
    // Set before the refresh, which passes it to every button as the mark's visibility.
    m_switchMode = on;
    RefreshSwitchMarks();
}

void KeyPicture::RefreshSwitchMarks()
{
    const std::lock_guard lock(m_models.editLock);
    // The bank is taken once under the lock and used for every G key and key button.
    const KeyBank bank = ProfileBank();
    const auto show = [&](int controlId, int slot) {
        Button(controlId)->SetAlternate(&m_sheets.markOff, &m_sheets.markOn, m_switchMode,
                                        bank[std::size_t(slot)].switchMark != 0 ? 1 : 0);
    };
    for (int i = 0; i < kGKeyCount; ++i)
        show(kGKeyControlIds[std::size_t(i)], GKeySlot(i));
    for (std::size_t i = 0; i < kKeyControlIds.size(); ++i)
        show(kKeyControlIds[i], kKeyButtonRows[i]);
}

void KeyPicture::RefreshGKeyMarks()
{
    const std::lock_guard lock(m_models.editLock);
    const KeyBank bank = ProfileBank();
    for (int i = 0; i < kGKeyCount; ++i) {
        const KeyAction& action = bank[std::size_t(GKeySlot(i))];
        CPngButton& button = *Button(kGKeyControlIds[std::size_t(i)]);
        GKeyCaption(button, i, m_bankB(), action, m_models.edit.macros);
        button.SetAlternate(&m_sheets.markOff, &m_sheets.markOn, m_switchMode, action.switchMark != 0 ? 1 : 0);
    }
}

void KeyPicture::ShowBank()
{
    // Read once so that the indicator and the texts agree. Example: bank B, position 0 gives "B1";
    // positions 5 and up get an empty text.
    const bool bankB = m_bankB();
    RefreshGKeyMarks();
    Button(MainId::kBank)->SetSheets(bankB ? m_sheets.LitIndicatorSet() : m_sheets.IndicatorSet());
    for (int i = 0; i < kGKeyCount; ++i) {
        const QString text = i < kFirstBigGKey ? QChar(bankB ? u'B' : u'A') + QString::number(i + 1) : QString();
        Button(kGKeyControlIds[std::size_t(i)])->setText(text);
    }
}

int KeyPicture::FlipSetting()
{
    bool ok = false;
    // " 1 " trims to 1; a missing entry reads as "0"; text that is not a number fails toInt and
    // gives 0.
    const int value = GetProfileString(ProfilesSection, kFlipEntry, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void KeyPicture::ApplyFlip()
{
    const bool flipped = FlipSetting() != 0;
    // F1-F4 are taken as four consecutive ids from kF1; they and the second row are never
    // clickable at the same time.
    for (int i = 0; i < 4; ++i)
        Button(MainId::kF1 + i)->setEnabled(!flipped);
    for (int i = 0; i < MainId::kSecondRowCount; ++i)
        Button(MainId::kFirstSecondRow + i)->setEnabled(flipped);
    Button(MainId::kFlipBackground)->SetSheets(m_sheets.FlipBackgroundSet());
    // Frame -1 and nullopt keep each arrow's remembered frame and visibility; only the up or down
    // picture follows the new setting.
    UpdateArrow(Side::Left, -1, std::nullopt);
    UpdateArrow(Side::Right, -1, std::nullopt);
}

void KeyPicture::ToggleFlip()
{
    // Any nonzero stored value is written back as "0", so a toggle always lands on 0 or 1.
    WriteProfileString(ProfilesSection, kFlipEntry, FlipSetting() == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    ApplyFlip();
}

void KeyPicture::UpdateArrow(Side side, int frame, std::optional<bool> visible)
{
    Arrow& arrow = m_arrows[side == Side::Left ? 0 : 1];
    if (frame == 0 || frame == 1)
        arrow.frame = frame;
    if (visible)
        arrow.visible = *visible;
    // A hidden arrow returns before its key is worked out, so its placed key stays as it was.
    if (!arrow.visible)
        return;
    const bool up = FlipSetting() != 0;
    const QString stem = QString::fromUtf16(side == Side::Left ? (up ? u"UP_ARROW_LEFT" : u"DOWN_ARROW_LEFT")
                                                               : (up ? u"UP_ARROW_RIGHT" : u"DOWN_ARROW_RIGHT"));
    // Example: flip set, left side, frame 0 gives "UP_ARROW_LEFT1". An unchanged key queues
    // nothing, so repeated paints do not place the arrow again.
    const QString frameKey = stem + QString::number(arrow.frame + 1);
    if (frameKey == arrow.placedFrameKey)
        return;
    arrow.placedFrameKey = frameKey;
    // Usually asked from inside a flip button's paint: the arrow is placed once that paint is over.
    QMetaObject::invokeMethod(
        this, [this, side, frameKey] { PlaceArrow(side, frameKey); }, Qt::QueuedConnection);
}

void KeyPicture::PlaceArrow(Side side, const QString& frameKey)
{
    const bool left = side == Side::Left;
    PlaceImageButtonFrom(*Button(left ? MainId::kArrowLeft : MainId::kArrowRight), m_mainIni, u"BUTTONINFO",
                         left ? u"LEFT_ARROW" : u"RIGHT_ARROW", u"BUTTONINFO2", frameKey, &m_sheets.arrows);
}

void KeyPicture::CaptionAll(bool withFlip)
{
    {
        // The lock is released before RefreshSwitchMarks, which takes the same lock itself.
        const std::lock_guard lock(m_models.editLock);
        const KeyBank bank = ProfileBank();
        for (int i = 0; i < kGKeyCount; ++i)
            GKeyCaption(*Button(kGKeyControlIds[std::size_t(i)]), i, m_bankB(), bank[std::size_t(GKeySlot(i))],
                        m_models.edit.macros);
        for (std::size_t i = 0; i < kKeyControlIds.size(); ++i)
            CaptionKeyButton(i, bank[std::size_t(kKeyButtonRows[i])], m_models.edit.macros);
    }
    RefreshSwitchMarks();
    if (withFlip)
        ApplyFlip();
}

void KeyPicture::CaptionKeyButton(std::size_t position, const KeyAction& action, const MacroList& macros)
{
    const int controlId = kKeyControlIds[position];
    CPngButton& button = *Button(controlId);
    KeyCaption(button, CodeOfRow(kKeyButtonRows[position]), action, macros);
    // A key the keyboard lacks still gets its caption, then the not-on-keyboard tooltip.
    if (!KeyboardHasKeyOfButton(controlId))
        button.SetTooltipText(
            LoadText(u"MAIN_KEY_NOT_ON_KEYBOARD_TIP", u"The keyboard has no such key, so it cannot change it."), true);
}

void KeyPicture::RefreshAllKeys()
{
    CaptionAll(true);
}

void KeyPicture::RefreshAllCaptions()
{
    CaptionAll(false);
}

void KeyPicture::ResetKeyCaption(int slot)
{
    // Only captions change; the record itself is left as it is. A slot may match a current-bank G
    // key and a key button, so both tables are searched.
    const KeyAction none{};
    const MacroList noMacros;
    for (int i = 0; i < kGKeyCount; ++i) {
        if (GKeySlot(i) == slot)
            GKeyCaption(*Button(kGKeyControlIds[std::size_t(i)]), i, m_bankB(), none, noMacros);
    }
    for (std::size_t i = 0; i < kKeyControlIds.size(); ++i) {
        if (kKeyButtonRows[i] == slot)
            CaptionKeyButton(i, none, noMacros);
    }
}

bool KeyPicture::AssignsKeysTheKeyboardLacks() const
{
    const std::lock_guard lock(m_models.editLock);
    const KeyBank bank = ProfileBank();
    for (std::size_t i = 0; i < kKeyControlIds.size(); ++i) {
        // Keys the keyboard lacks count only while their record is not the default action.
        if (!KeyboardHasKeyOfButton(kKeyControlIds[i]) && bank[std::size_t(kKeyButtonRows[i])].type != kActionDefault)
            return true;
    }
    return false;
}

void KeyPicture::ResetProfileKeys()
{
    {
        const std::lock_guard lock(m_models.editLock);
        const KeyBank bank = ProfileBank();
        // Only the current bank's G keys are cleared; the other bank's records stay. KeyAction{}
        // also clears the switch mark.
        for (int i = 0; i < kGKeyCount; ++i)
            bank[std::size_t(GKeySlot(i))] = KeyAction{};
        for (int row : kKeyButtonRows)
            bank[std::size_t(row)] = KeyAction{};
        // Texts of launch and text-block keys stay in the text table: no record refers to them any more,
        // so the next saved file leaves them out.
    }
    CaptionAll(false);
    emit AssignmentsChanged();
}

void KeyPicture::ShowKeyColours(const std::map<int, QColor>& colours)
{
    std::vector<OutlineLayer::Frame> frames;
    frames.reserve(colours.size());
    for (const auto& [controlId, colour] : colours) {
        // Ids without a button are skipped; each frame takes the button's geometry at the time of
        // the call.
        if (const CPngButton* button = Button(controlId))
            frames.push_back({controlId, button->geometry(), colour});
    }
    m_outlines->ShowFrames(frames);
}

void KeyPicture::ClearKeyColours()
{
    m_outlines->ClearFrames();
}

std::optional<QColor> KeyPicture::KeyColour(int controlId) const
{
    return m_outlines->Colour(controlId);
}

void KeyPicture::SetLightingSwitch(bool on)
{
    // exchange hands back the old value, so the signal fires only when the switch really changes.
    if (std::exchange(m_lightingSwitch, on) != on)
        emit LightingSwitchChanged(on);
}
