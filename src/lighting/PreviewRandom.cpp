/*
 * The default source is a Mersenne Twister, seeded once from std::random_device.
 */
#include "lighting/PreviewRandom.h"

#include <random>

namespace preview {

PreviewRandom::PreviewRandom()
    : m_source([engine = std::mt19937(std::random_device{}())]() mutable { return static_cast<uint32_t>(engine()); })
{
}

}  // namespace preview
