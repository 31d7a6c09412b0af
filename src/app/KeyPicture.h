// The keyboard picture of the main window: every key, G key and Fn is an image button cut from the
// window's sheets. A click paints the key (lighting switch on), flips its switch mark (switch mode), or
// asks for the key editor. The picture also shows the G-key bank, the flip between the two top rows with
// its arrows, and what each key is assigned to in the keyboard's current profile.
#pragma once

#include "lighting/panel/LightingPicture.h"
#include "model/KeyAction.h"
#include "model/MacroRecord.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>

class CPngButton;
class OutlineLayer;
class QWidget;
struct MainSheets;
struct Models;

class KeyPicture final : public LightingPicture {
    Q_OBJECT
public:
    enum class Side { Left, Right };

    // bankB: the G-key bank the keyboard was last told (false = bank A).
    KeyPicture(QWidget& dialog, Models& models, const MainSheets& sheets, QString mainIni, std::function<bool()> bankB);

    // Makes and places every button of the picture; G6-G9, D1-D6, the arrows, the lock and bank
    // indicators start disabled.
    void Create();
    CPngButton* Button(int controlId) const;

    // What a click on a key button, a G key, Fn or one of D1-D6 does.
    void ClickKey(int controlId);

    bool SwitchMode() const { return m_switchMode; }
    // Switch mode shows every key's switch mark and makes clicks flip it.
    void SetSwitchMode(bool on);
    bool LightingSwitch() const override { return m_lightingSwitch; }
    void SetLightingSwitch(bool on) override;

    // The record a key button or G key (of the current bank) edits; nullopt for any other control.
    std::optional<int> SlotOfControl(int controlId) const;
    // While the key editor is open for it, the key stands out in its hover look.
    void ShowSelected(int controlId, bool selected);

    void RefreshSwitchMarks();
    // The G keys' checked state, captions and marks for the current bank.
    void RefreshGKeyMarks();
    // The bank indicator and the G keys' texts follow the bank; then RefreshGKeyMarks.
    void ShowBank();
    // Which top row is clickable, the flip background's look and the arrows follow the flip setting.
    void ApplyFlip();
    void ToggleFlip();
    // frame 0 or 1 is remembered, anything else keeps the remembered one; `visible` is remembered when given.
    void UpdateArrow(Side side, int frame, std::optional<bool> visible);

    // Checked state, captions and marks of every key from the current profile, then ApplyFlip.
    void RefreshAllKeys() override;
    // The same without ApplyFlip: for the key editor's apply.
    void RefreshAllCaptions();
    // The caption of the key button or current-bank G key whose record is `slot`, as if unassigned.
    void ResetKeyCaption(int slot);
    // The current profile assigns something to a key the keyboard does not have: an apply cannot send it.
    bool AssignsKeysTheKeyboardLacks() const;
    // Clears the assignments (and marks) of every key and current-bank G key in the current profile.
    void ResetProfileKeys();

    // Key buttons (by control id) show a frame in a colour around their picture; buttons not listed keep what
    // they show. Only a frame whose colour changes is repainted.
    void ShowKeyColours(const std::map<int, QColor>& colours) override;
    // Every key button shows its picture alone again.
    void ClearKeyColours() override;

    // The flip setting: the stored value read as a number, 0 when missing or not a number.
    static int FlipSetting();

signals:
    void EditKeyRequested(int controlId);
    // The edit model's key records changed: the window has something to apply.
    void AssignmentsChanged();
    void LightingSwitchChanged(bool on);

private:
    friend class KeyPictureTestPeer;

    // The mark a key or G key (of the current bank) carries in the current profile; nullopt for another id.
    std::optional<bool> SwitchMark(int controlId) const;
    std::optional<QColor> KeyColour(int controlId) const;

    struct Arrow {
        int frame = 0;
        bool visible = false;
        QString placedFrameKey;
    };

    CPngButton* MakeButton(int controlId);
    void PlaceKeys();
    // The bank of the current profile in the edit model (the first profile while it is unknown).
    KeyBank ProfileBank() const;
    int GKeySlot(int index) const;
    void CaptionAll(bool withFlip);
    // The caption of the key button at `position` of the key-control table.
    void CaptionKeyButton(std::size_t position, const KeyAction& action, const MacroList& macros);
    void ToggleSwitchMark(CPngButton& button, int slot);
    void PlaceArrow(Side side, const QString& frameKey);

    QWidget& m_dialog;
    Models& m_models;
    const MainSheets& m_sheets;
    QString m_mainIni;
    std::function<bool()> m_bankB;
    std::map<int, CPngButton*> m_buttons;
    OutlineLayer* m_outlines = nullptr;  // the key colours, over the keys
    std::array<Arrow, 2> m_arrows;
    bool m_switchMode = false;
    bool m_lightingSwitch = false;
};
