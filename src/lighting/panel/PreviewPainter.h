// The lighting preview on the keyboard picture: each preview tick paints the effect the keyboard shows,
// computed from the lighting the window holds; the keys show their pictures again once it ends.
#pragma once

#include "lighting/LightingPreview.h"

#include <functional>

class LightingPicture;
struct LightingState;

class PreviewPainter {
public:
    PreviewPainter(LightingPicture& picture, std::function<const LightingState&()> state);

    void Step();
    // A mode was chosen in the list, the same one too: its effect starts over.
    void Restart() { m_preview.Restart(); }
    // The lighting switch went off: keys painted by the preview show their pictures again.
    void End();

private:
    LightingPicture& m_picture;
    std::function<const LightingState&()> m_state;
    LightingPreview m_preview;
    bool m_painted = false;
};
