// Runs the GNOME Shell extension in node with a stand-in for the parts of the shell and GIO it uses, and
// prints each D-Bus call it makes as one JSON line [service, path, interface, method, ...arguments]:
//   node --experimental-vm-modules gnome-extension-harness.js EXTENSION_JS module|script
// The stand-in plays: a window focused at enable, tessel's name appearing, another window focused, a
// title change of each (only the focused one's reported), no window focused (not reported), the other
// window focused again, and a focus change after disable (not reported).
"use strict";
const fs = require("fs");
const vm = require("vm");

class StandInObject {
    constructor() { this.handlers = new Map(); this.next = 1; }
    connect(signal, handler) { this.handlers.set(this.next, { signal, handler }); return this.next++; }
    disconnect(id) {
        if (!this.handlers.delete(id))
            throw new Error("no such handler");
    }
    notify(signal) { [...this.handlers.values()].filter((h) => h.signal === signal).forEach((h) => h.handler()); }
}

class Window extends StandInObject {
    constructor(wmClass, title) { super(); this.wmClass = wmClass; this.title = title; }
    get_wm_class() { return this.wmClass; }
    get_gtk_application_id() { return null; }
    get_title() { return this.title; }
    retitle(title) { this.title = title; this.notify("notify::title"); }
}

const display = new StandInObject();
display.focus_window = null;
function focus(window) { display.focus_window = window; display.notify("notify::focus-window"); }

const watchers = new Map();
const Gio = {
    BusType: { SESSION: 2 },
    BusNameWatcherFlags: { NONE: 0 },
    DBusCallFlags: { NO_AUTO_START: 1 },
    bus_watch_name(busType, name, flags, appeared) { watchers.set(1, appeared); return 1; },
    bus_unwatch_name(id) { watchers.delete(id); },
    DBus: {
        session: {
            call(service, path, iface, method, parameters) {
                console.log(JSON.stringify([service, path, iface, method, ...parameters.unpacked]));
            },
        },
    },
};
class Variant {
    constructor(signature, values) {
        if (signature !== "(ss)" || values.some((v) => typeof v !== "string"))
            throw new Error(`bad variant ${signature} ${JSON.stringify(values)}`);
        this.unpacked = values;
    }
}
const GLib = { Variant };

async function load(file, kind) {
    const source = fs.readFileSync(file, "utf8");
    const context = vm.createContext({ global: { display }, imports: { gi: { Gio, GLib } } });
    if (kind === "script") {
        vm.runInContext(source, context);
        return vm.runInContext("init()", context);
    }
    const modules = { "gi://Gio": { default: Gio }, "gi://GLib": { default: GLib },
                      "resource:///org/gnome/shell/extensions/extension.js": { Extension: class {} } };
    const module = new vm.SourceTextModule(source, { context });
    await module.link((specifier) => {
        const exports = modules[specifier];
        return new vm.SyntheticModule(Object.keys(exports), function () {
            for (const [name, value] of Object.entries(exports))
                this.setExport(name, value);
        }, { context });
    });
    await module.evaluate();
    return new module.namespace.default();
}

(async () => {
    const [file, kind] = process.argv.slice(2);
    const files = new Window("org.gnome.Nautilus", "Home");
    const game = new Window("steam_app_1234", "Game");
    display.focus_window = files;
    const extension = await load(file, kind);
    extension.enable();
    watchers.get(1)();
    focus(game);
    game.retitle("Game — Level 2");
    files.retitle("Downloads");
    focus(null);
    focus(game);
    extension.disable();
    focus(files);
    if (watchers.size !== 0 || display.handlers.size !== 0 || game.handlers.size !== 0)
        throw new Error("disable left handlers connected");
})().catch((error) => { console.error(error); process.exit(1); });
