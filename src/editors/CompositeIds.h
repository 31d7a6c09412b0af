// The controls of the key editor by id, as its skin layout file names them.
#pragma once

namespace CompositeId {

// Each id must differ from all the others, because CompositeControls looks its controls up in one
// map keyed by id.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
// While a recording runs, CompositeRecording disables kMacroAdd, kMacroDelete and the kMacroList
// combo, so the macro being recorded into stays current.
inline constexpr int kMacroAdd = 1017;
inline constexpr int kMacroDelete = 1018;
inline constexpr int kActionList = 1019;
// kRecord is the button CompositeRecording toggles recording with; its caption switches between
// the record and stop texts.
inline constexpr int kRecord = 1020;
inline constexpr int kRowDelete = 1021;
inline constexpr int kRowClear = 1022;
inline constexpr int kRowTop = 1023;
inline constexpr int kRowUp = 1024;
inline constexpr int kRowDown = 1025;
inline constexpr int kRowBottom = 1026;
// kRecordDelay is a check box: when checked, recorded rows keep their measured pauses, and each
// click writes the option back to storage.
inline constexpr int kRecordDelay = 1027;
inline constexpr int kTabKey = 1028;
inline constexpr int kTabMacro = 1029;
inline constexpr int kTabMedia = 1030;
inline constexpr int kTabFunction = 1031;
inline constexpr int kClear = 1032;
inline constexpr int kMask = 1033;
inline constexpr int kCycles = 1125;
inline constexpr int kMacroList = 1126;
inline constexpr int kKeyName = 1127;
inline constexpr int kMediaList = 1128;
inline constexpr int kFunctionList = 1129;
inline constexpr int kCyclesLabel = 1130;
inline constexpr int kTitle = 1131;
inline constexpr int kOsk = 1132;
inline constexpr int kRecordDelayLabel = 1133;
inline constexpr int kKeyboardLabel = 1134;
inline constexpr int kMouseLabel = 1135;
// The checked state of kKeyboardMode decides whether a running capture passes ordinary keys on to
// the editor.
inline constexpr int kKeyboardMode = 1185;
inline constexpr int kMouseMode = 1186;
inline constexpr int kMouseList = 1187;
inline constexpr int kHeading = 1199;
inline constexpr int kMacroNameLabel = 1200;
inline constexpr int kSingleLabel = 1201;
inline constexpr int kMediaLabel = 1202;
inline constexpr int kFunctionLabel = 1203;

}  // namespace CompositeId
