// Whether the texts of a rendered picture read on what lies beneath them, by the contrast ratio of the
// Web Content Accessibility Guidelines for text of their size.
#pragma once

#include "SkinText.h"

#include <QImage>
#include <QString>

#include <functional>

// Renders a picture, then again without its texts, and checks every text drawn in it, and each of
// `programTexts`, against the second. A line for each text that does not read is added to `faults`.
QImage RenderChecked(const QString& picture, const std::function<QImage()>& render,
                     const QList<PlacedText>& programTexts, QStringList& faults);
