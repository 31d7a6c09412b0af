// Runs the KWin script in node with a stand-in for the parts of KWin it uses, and prints each callDBus it
// makes as one JSON line:
//   node kwin-script-harness.js SCRIPT 5|6
// The stand-in plays: a window active at load, another activated, a caption change of each, then the
// desktop itself activated (no window), after which the last window retitles unreported.
"use strict";
const fs = require("fs");
const vm = require("vm");

function signal() {
    const slots = [];
    return {
        connect(slot) { slots.push(slot); },
        disconnect(slot) {
            const at = slots.indexOf(slot);
            if (at < 0)
                throw new Error("not connected");
            slots.splice(at, 1);
        },
        emit(...values) { slots.slice().forEach((slot) => slot(...values)); },
    };
}

function window(resourceClass, caption) {
    return { resourceClass, caption, captionChanged: signal() };
}

const [script, plasma] = process.argv.slice(2);
const editor = window("org.kde.kate", "notes.txt — Kate");
const game = window("steam_app_1234", "Game");
const activated = signal();
const workspace = plasma === "6" ? { windowActivated: activated, activeWindow: editor }
                                 : { clientActivated: activated, activeClient: editor };
const callDBus = (...args) => console.log(JSON.stringify(args));
vm.runInNewContext(fs.readFileSync(script, "utf8"), { workspace, callDBus });

activated.emit(game);
editor.caption = "todo.txt — Kate";
editor.captionChanged.emit();
game.caption = "Game — Level 2";
game.captionChanged.emit();
activated.emit(null);
game.caption = "Game — Paused";
game.captionChanged.emit();
