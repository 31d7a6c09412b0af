// The skin description read from data/skin: dialogs, their elements and the images to render.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

struct SkinElement {
    QString key;  // layout key; empty for pure decoration
    QString section = "BUTTONINFO";
    QRect rect;
    QString look;  // how the element is drawn (see LookPainter)
    QString label;
    QString glyph;
    QString group;              // state images draw only their groups in their state
    QString page;               // drawn only on images showing this page
    QString xLook = "checked";  // what the fourth main-window image shows for this element
    QRect subRect;              // flip background: the row of alternative keys
    int count = 0;
    int frame = 0;
    int keyIndex = -1;  // keyboard position for the colour presets
    int textSize = 0;
    QString align;
    QString caption;  // the program writes a text here: "button", "panel" or "editor"
    bool hidden = false;
    bool accent = false;
    bool dim = false;
    QMap<QString, QJsonObject> variants;
};

struct SkinImage {
    QString file;
    QString kind = "dialog";  // "dialog" or "arrows"
    QString state = "normal";
    QString page;
    QStringList groups;
    bool allGroups = true;
    QString variant;
};

struct SkinDialog {
    QString name;
    QString ini;
    QSize size;
    int corner = 0;
    QString background;
    QString mask;
    QString link;
    QString page;  // page the background shows
    QList<SkinElement> elements;
    QList<SkinImage> images;
};

// Throws std::runtime_error naming the file and the fault.
SkinDialog LoadSkinDialog(const QString& path);

// An element with the overrides of one image variant applied.
SkinElement WithVariant(const SkinElement& element, const QString& variant);
