/*
 * Maps each tag from the single-instance channel to its own signal through kRequests. Take queues
 * the matching signal instead of emitting it, so the call that delivered the tag returns before
 * any handler runs.
 */
#include "app/InstanceTags.h"

#include "platform/SingleInstance.h"

#include <utility>

namespace {

constexpr std::pair<quint32, void (InstanceTags::*)()> kRequests[] = {
    {kTagOpen, &InstanceTags::OpenAsked},       {kTagKill, &InstanceTags::ExitAsked},
    {kTagUpdate, &InstanceTags::UpdateAsked},   {kTagNames, &InstanceTags::NamesChanged},
    {kTagSync, &InstanceTags::KeyboardChanged}, {kTagRules, &InstanceTags::RulesChanged},
};

}  // namespace

InstanceTags::InstanceTags() = default;
InstanceTags::~InstanceTags() = default;

void InstanceTags::Adopt(std::unique_ptr<SingleInstance> instance)
{
    m_instance = std::move(instance);
    connect(m_instance.get(), &SingleInstance::TagReceived, this, &InstanceTags::Take);
}

void InstanceTags::Release()
{
    m_instance.reset();
}

void InstanceTags::Take(quint32 tag)
{
    for (const auto& [known, request] : kRequests) {
        // The queued call runs from the event loop later. A tag with no entry in kRequests is
        // ignored.
        if (tag == known)
            QMetaObject::invokeMethod(this, request, Qt::QueuedConnection);
    }
}
