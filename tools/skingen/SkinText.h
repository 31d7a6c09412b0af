// Every text the skin draws goes through DrawSkinText, which notes where it went and in what colour, so
// skingen can check that it reads on what lies beneath. A TextLog gathers the notes while it lives; one
// made for a plate also leaves the texts out of the picture, which then shows only what lies beneath.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTransform>

class QPainter;

struct PlacedText {
    QString text;   // empty: the program writes a text of its own anywhere in the rectangle
    QString owner;  // who writes an empty text
    QRectF rect;
    int flags = 0;
    QFont font;
    QColor colour;
    QTransform transform;
};

class TextLog {
public:
    enum class Texts { Drawn, LeftOut };
    explicit TextLog(Texts texts);
    ~TextLog();
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;

    bool Draws() const { return m_texts == Texts::Drawn; }
    void Note(PlacedText text) { m_placed.append(std::move(text)); }
    const QList<PlacedText>& Placed() const { return m_placed; }

    // The log of the render under way, or nullptr.
    static TextLog* Current();

private:
    Texts m_texts;
    QList<PlacedText> m_placed;
    TextLog* m_outer;
};

// Draws `text` with the painter's font and pen, unless the current log leaves texts out.
void DrawSkinText(QPainter& painter, const QRectF& rect, int flags, const QString& text);
