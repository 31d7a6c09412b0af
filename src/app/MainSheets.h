// The main window's state images as sheets: the four looks of the window, the arrow frames and the two
// switch-mark looks, and the sets its buttons wear. They are decoded in two groups, so that the window's
// first paint waits only for what it shows.
#pragma once

#include "skin/SkinSheet.h"

#include <QFuture>
#include <QSize>
#include <QString>

struct MainSheets {
    SkinSheet normal, hover, pressed, disabled;
    SkinSheet arrows;
    SkinSheet markOff, markOn;

    // The skin has no checked picture of its own: a key or button that stays down shows the disabled one,
    // a lit indicator the hover one.
    SheetSet KeySet() const
    {
        return {.normal = &normal, .hover = &hover, .pressed = &pressed, .disabled = &normal, .checked = &disabled};
    }
    // A key while the key editor is open for it.
    SheetSet SelectedKeySet() const
    {
        return {.normal = &hover, .hover = &hover, .pressed = &pressed, .disabled = &normal, .checked = &hover};
    }
    // A button that acts and never stays down.
    SheetSet CommandSet() const
    {
        return {.normal = &normal, .hover = &hover, .pressed = &pressed, .disabled = &normal, .checked = &normal};
    }
    // Apply greys out once the keyboard took the changes.
    SheetSet ApplySet() const
    {
        return {.normal = &normal, .hover = &hover, .pressed = &pressed, .disabled = &disabled, .checked = &normal};
    }
    SheetSet LinkSet() const
    {
        return {.normal = &normal, .hover = &hover, .pressed = &disabled, .disabled = &normal, .checked = &normal};
    }
    SheetSet PlainSet() const { return SheetSet::AllOf(normal); }
    // The lock and bank indicators: lit (checked) in the hover look.
    SheetSet IndicatorSet() const
    {
        return {.normal = &normal, .hover = &normal, .pressed = &normal, .disabled = &normal, .checked = &hover};
    }
    // The bank indicator in bank B: disabled, it shows its fourth sheet, the hover look.
    SheetSet LitIndicatorSet() const
    {
        return {.normal = &hover, .hover = &hover, .pressed = &hover, .disabled = &hover, .checked = &normal};
    }
    SheetSet FlipBackgroundSet() const
    {
        return {.normal = &normal, .hover = &normal, .pressed = &normal, .disabled = &normal, .checked = &disabled};
    }

    // What a first paint shows: the normal, hover and disabled looks (checked keys and indicators use the
    // last two) and the arrows, each decoding as a task of its own on the program's thread pool.
    struct FirstLooks {
        QFuture<SkinSheet> normal, hover, disabled, arrows;
    };
    // What only a press or the switch mode shows.
    struct LaterLooks {
        SkinSheet pressed, markOff, markOn;
    };

    // A missing image leaves its sheet blank.
    static FirstLooks StartFirstLooks(const QString& exeDir, QSize clientSize);
    // Safe on any thread.
    static LaterLooks DecodeLaterLooks(const QString& exeDir, QSize clientSize);
    // Waits for the first looks still decoding (or decodes them itself, when no thread has started them).
    void Take(FirstLooks looks);
    void Take(LaterLooks looks);
};
