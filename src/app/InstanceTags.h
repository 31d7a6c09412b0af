// The running instance's channel as the window hears it: each tag another instance (or tesselctl) hands
// over becomes a request, handled after the sender has its answer, so the sender never waits while a
// message box or a dialog is open, nor for the exit a "KILL" asks for.
#pragma once

#include <QObject>

#include <memory>

class SingleInstance;

class InstanceTags final : public QObject {
    Q_OBJECT
public:
    InstanceTags();
    ~InstanceTags() override;

    void Adopt(std::unique_ptr<SingleInstance> instance);
    // Lets go of the lock and the channel: a program started from now on becomes the running instance.
    void Release();

signals:
    void OpenAsked();
    void ExitAsked();
    void UpdateAsked();
    // tesselctl renamed a profile: nothing of the keyboard changed.
    void NamesChanged();
    // tesselctl changed the keyboard.
    void KeyboardChanged();
    // tesselctl changed the application rules.
    void RulesChanged();

private:
    void Take(quint32 tag);

    std::unique_ptr<SingleInstance> m_instance;
};
