// An owner-drawn button whose every look is a piece cut from a full-window SkinSheet.
#pragma once

#include "ColourRef.h"

#include <QAbstractButton>
#include <QPoint>

#include <array>
#include <functional>

class SkinSheet;
struct SheetSet;

class CPngButton : public QAbstractButton {
    Q_OBJECT
public:
    // Called after every paint with the button and whether it showed its normal sheet.
    using AfterPaint = std::function<void(CPngButton* button, bool showingNormal)>;

    // Format flags of the text style, the values the dialogs pass.
    static constexpr unsigned kAlignCentre = 0x01;
    static constexpr unsigned kAlignRight = 0x02;
    static constexpr unsigned kAlignVCentre = 0x04;
    static constexpr unsigned kAlignBottom = 0x08;
    static constexpr unsigned kSingleLine = 0x20;

    explicit CPngButton(QWidget* parent = nullptr);

    void SetImages(int x, int y, const SkinSheet* normal, const SkinSheet* hover, const SkinSheet* pressed,
                   const SkinSheet* disabled, const SkinSheet* checked);
    // New looks for a button already placed: the sheet offset stays.
    void SetSheets(const SheetSet& sheets);
    void SetAlternate(const SkinSheet* off, const SkinSheet* on, bool mode, int selector);
    void SetChecked(bool checked, bool paintNow);
    void SetTextStyle(bool showText, int points, const QString& face, ColourRef normal, ColourRef hover,
                      ColourRef pressed, ColourRef disabled, ColourRef checked, unsigned format);
    void SetTextAngle(int tenthsOfDegree, bool rotated);
    void SetAfterPaint(AfterPaint callback) { m_afterPaint = std::move(callback); }
    void SetTooltipText(const QString& text, bool activate);
    void PaintNow() { repaint(); }

    bool IsChecked() const { return m_checked; }
    // Four values the owner keeps with the button (the main window keeps per-profile key flags here).
    std::array<int, 4>& OwnerValues() { return m_ownerValues; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CPngButtonTestPeer;

    enum State { Normal, Hover, Pressed, Disabled, Checked, Count };
    struct Choice {
        const SkinSheet* sheet;
        ColourRef colour;
    };
    Choice Choose() const;
    void ResetTracking();
    void DrawText(QPainter& painter, ColourRef colour);

    std::array<int, 4> m_ownerValues{};
    std::array<const SkinSheet*, Count> m_sheets{};
    const SkinSheet* m_shown = nullptr;
    const SkinSheet* m_altOff = nullptr;
    const SkinSheet* m_altOn = nullptr;
    bool m_hover = false;
    bool m_checked = false;
    bool m_altMode = false;
    int m_altSelector = 0;
    QPoint m_offset;
    bool m_showText = false;
    int m_points = 8;
    QString m_face = "Tahoma Unicode MS";
    std::array<ColourRef, Count> m_colours{};
    unsigned m_format = kAlignCentre | kAlignVCentre | kSingleLine;
    int m_angle = 0;
    bool m_rotated = false;
    AfterPaint m_afterPaint;
    QString m_tooltip;
};
