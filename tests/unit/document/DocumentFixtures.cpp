/*
 * Builds the FullKeyboard and ImageOnly contents that the document tests write and read back.
 * FillKeys resets every bank and then places each action type and odd key state in chosen slots.
 * FillMacros fills ids 1 to kMaxMacros with three actions each and then alters ids 7, 8 and 10.
 * FillKeyboardParts fills the lighting, key colours, presets and names, which ImageOnly leaves
 * unset apart from the default names. FullKeyboard calls the three fillers in that order.
 */
#include "DocumentFixtures.h"

#include "MacroFixtures.h"

#include "document/DocumentWords.h"
#include "lighting/KeyColourNames.h"
#include "model/KeyLookup.h"
#include "model/ProfileFileFormat.h"
#include "model/ProfileNames.h"

namespace {

constexpr KeyCode kKeyA = 0x1E;
constexpr KeyCode kKeyB = 0x30;

// Writes only type and value. Parameter, switchMark and reserved keep whatever the reset left.
void Assign(ProfileImage& image, int bank, int slot, uint16_t type, uint32_t value)
{
    KeyAction& record = image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
    record.type = type;
    record.value = value;
}

void FillKeys(ProfileImage& image)
{
    // Every bank is reset after NewProfileImage, so the only differences from a reset bank are the
    // assignments below.
    NewProfileImage(image);
    for (int bank = 0; bank < kProfileCount; ++bank)
        ResetBank(image.keyImage.Bank(bank));
    Assign(image, 0, 0x3B, kActionSingleKey, kKeyA);    // F1 gives A
    Assign(image, 0, 0x3C, kActionSingleKey, 0x180);    // a code that shares its row's name
    Assign(image, 0, 0x3D, kActionSingleKey, 0x12345);  // not a key code at all
    Assign(image, 0, 0x3E, kActionDisabled, 0);
    Assign(image, 0, 0x3F, kActionLaunch, 0);
    image.texts.Set(0x3F, u"/usr/bin/gimp --new-instance");
    Assign(image, 0, 0x40, kActionTextBlock, 0);
    image.texts.Set(0x40, u"Grüße, \"quoted\"\nsecond line \u263A");
    Assign(image, 0, 0x41, kActionMacro, 7);     // by name
    image.keyImage.Bank(0)[0x41].parameter = 3;  // played three times
    Assign(image, 0, 0x42, kActionMacro, 50);    // its name is shared, so by id
    Assign(image, 0, 0x43, kActionType5, 0x0102);
    Assign(image, 0, 0x44, kActionMultimedia, 2);
    Assign(image, 0, 0x57, kActionMultimedia, 99);  // beyond the media list
    Assign(image, 0, 0x58, kActionFunction, 4);
    Assign(image, 0, 0x1E, kActionFunction, 60);  // a function without a name
    Assign(image, 0, 0x1F, 42, 9);                // a type the program does not know
    Assign(image, 1, kFirstGKeySlotA, kActionSingleKey, kKeyB);
    Assign(image, 1, kFirstGKeySlotB + 2, kActionMacro, 100);
    image.keyImage.Bank(1)[0x20].switchMark = 1;  // marked in the picture, nothing assigned
    image.keyImage.Bank(2)[0x21].reserved = 0xDEADBEEF;
    Assign(image, 2, 0x80, kActionDisabled, 0);                 // a slot whose row has no name
    image.keyImage.Bank(2)[kFirstGKeySlotA + 4].parameter = 0;  // a G slot that lost its parameter
    Assign(image, 3, 5, kActionSingleKey, kKeyA);               // the spare bank
    image.keyImage.descriptorBlock[7] = 0x12345678;
}

void FillMacros(ProfileImage& image)
{
    // Records are pushed in id order, so records[n] holds id n + 1. The third MakeMacro argument,
    // id % 256, is the macro's cycles, as with "cycles": 2 for MakeMacro(1, "hello", 2, ...) in
    // the refusal test.
    for (int id = 1; id <= kMaxMacros; ++id) {
        const std::u16string name = id == 50 || id == 51 ? u"twin" : u"macro " + QString::number(id).toStdU16String();
        MacroRecord macro = MakeMacro(id, name, id % 256, {Down(kKeyA, 10), Up(kKeyA, uint32_t(id)), Down(0x180, 0)});
        macro.actions[2].release = 7;  // neither up nor down
        image.macros.records.push_back(macro);
    }
    MacroRecord& stale = image.macros.records[9];
    // The count is still 3, so index 40 lies past it and must be kept as bytes only.
    stale.actions[40] = Down(kKeyB, 5);  // left beyond the count by an editor
    stale.reserved504 = 0x0101;
    MacroRecord& long_ = image.macros.records[7];  // id 8
    // The count is raised to the maximum, and every slot alternates B down (delay i) and B up
    // (delay 1).
    long_.count = kMaxMacroActions;
    for (int i = 0; i < kMaxMacroActions; ++i)
        long_.actions[static_cast<std::size_t>(i)] = i % 2 == 0 ? Down(kKeyB, uint32_t(i)) : Up(kKeyB, 1);
    SetMacroName(image.macros.records[6], u"Ünïcode ✓ macro");  // id 7
}

void FillKeyboardParts(KeyboardContents& contents)
{
    contents.lighting.emplace();
    for (int profile = 0; profile < kProfileCount; ++profile) {
        LightingRecord& record = (*contents.lighting)[static_cast<std::size_t>(profile)];
        record = LightingRecord{};
        // Each profile gets its own mode, speed, direction and report rate, so mixing up profiles
        // shows in a round trip.
        record.mode = static_cast<uint8_t>(18 + profile);
        record.brightness = 5;
        record.speed = static_cast<uint8_t>(profile);
        record.direction = profile == 0 ? 255 : profile == 1 ? 0 : 7;
        record.multicolour = profile == 2 ? 9 : static_cast<uint8_t>(profile);
        record.colour = {0x12, 0x34, 0x56};
        record.baseColour = {0xAB, 0xCD, 0xEF};
        record.reportRate = profile == 2 ? 200 : 3;
        record.mode17Colour = profile == 2 ? 6 : 2;
        if (profile == 1) {
            record.unused12[1] = 0x77;
            record.unused18[23] = 0x01;
        }
    }
    contents.keyColours.emplace();
    for (int profile = 0; profile < kProfileCount; ++profile) {
        KeyColourBytes& table = (*contents.keyColours)[static_cast<std::size_t>(profile)];
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = static_cast<uint8_t>(i * 7 + profile);
        if (profile == 0)
            table[510] = 0;
    }
    contents.presets.emplace();
    for (int profile = 0; profile < kProfileCount; ++profile) {
        ColourPresetFile& file = (*contents.presets)[static_cast<std::size_t>(profile)];
        file.current = 3 + profile;
        for (int number = 0; number < kPresetCount; ++number) {
            ColourPreset& preset = file.presets[static_cast<std::size_t>(number)];
            preset.name = QStringLiteral("Preset %1 of %2").arg(number).arg(profile);
            preset.tool = number == 9 ? -4 : number % 2;
            preset.paintColour = ColourOfRgb(uint8_t(number), 2, 3);
            preset.baseColour = ColourOfRgb(4, uint8_t(number), 6);
            for (const KeyIndex index : ColourKeyIndexes())
                preset.keys[index] = {ColourOfRgb(uint8_t(index), uint8_t(number), uint8_t(profile)), index % 3 == 0};
        }
    }
    contents.profileNames = {QStringLiteral("Work"), QStringLiteral("Play \"hard\""), QStringLiteral("Profil 3 ✓")};
}

}  // namespace

std::unique_ptr<KeyboardContents> FullKeyboard()
{
    auto contents = std::make_unique<KeyboardContents>();
    FillKeys(contents->image);
    FillMacros(contents->image);
    FillKeyboardParts(*contents);
    return contents;
}

// Lighting, key colours and presets stay empty optionals. Only the image and the default profile
// names are set.
std::unique_ptr<KeyboardContents> ImageOnly(const ProfileImage& image)
{
    auto contents = std::make_unique<KeyboardContents>();
    contents->image = image;
    for (int profile = 0; profile < kProfileCount; ++profile)
        contents->profileNames[static_cast<std::size_t>(profile)] = DefaultProfileName(profile);
    return contents;
}
