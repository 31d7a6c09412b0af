// Every skin picture the program shows is decoded here. Decoding is most of what a skinned window costs
// to start and to keep, so it happens only when a window is about to show, and the count below lets that
// be checked: a program that only sits in the tray has decoded nothing.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// A null image or pixmap when the file is missing, is not a regular file, or is not a picture.
QImage LoadSkinImage(const QString& path);
QPixmap LoadSkinPixmap(const QString& path);

// The picture's size from its header, without decoding it; invalid when the file is missing or not a
// picture it can read (a FIFO or device node is never opened).
QSize SkinImageSize(const QString& path);

// How many pictures have been decoded (or tried) since the program started.
int SkinImagesDecoded();
