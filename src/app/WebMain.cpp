// The game in a browser page. The page mounts the player's storage at /data and the packed
// assets at /assets before this runs, passes the options on the command line, and waits for
// railslideReady; from then on the browser's animation frames drive the game.
#include <filesystem>
#include <iostream>
#include <system_error>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/EditorStart.h"
#include "app/GameSession.h"
#include "app/InterfaceExport.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/WebHost.h"
#include "content/EditorScene.h"
#include "content/SceneRegistry.h"
#include "content/art/Meshes.h"
#include "content/art/Sounds.h"
#include "content/art/Sprites.h"
#include "flow/LevelShare.h"
#include "grid/LevelsDatabase.h"
#include "flow/SceneNames.h"
#include "menu/MenuController.h"
#include "platform/core/Notices.h"
#include "platform/gl/FrameDrawing.h"
#include "platform/gl/Renderer.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/storage/AssetLocator.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "platform/web/WebRuntime.h"
#include "player/SkinCatalogue.h"

namespace {

using namespace railslide;

// Lives as long as the page: the browser keeps calling in after main returns.
std::unique_ptr<app::GameSession> session;
std::unique_ptr<platform::web::WebRuntime> runtime;
std::unique_ptr<EditorSession> editing;
// The page's Web Audio as the game's sound, through the services scope.
std::optional<content::GameServices::AudioScope> sound;
bool heldByPage = false;
constexpr float LinkNoticeSeconds = 8.0f;
platform::SystemServices::PasteAnswer pendingPaste;

// The page's accessibility layer hears of the interface when it changed, at most ten times a
// second: a frame that drew nothing changed nothing.
bool interfaceDirty = true;
double interfaceExportedMs = 0.0;
std::string exportedInterface;

std::string CurrentInterface() {
    app::InterfaceView view;
    view.cssPerPixel = runtime->CssPerPixel();
    view.origin = runtime->CanvasOrigin();
    view.textHeight = [](const platform::InterfaceDrawItem& item) {
        return platform::gl::DrawnTextHeight(runtime->GetRenderer(), item);
    };
    return app::DescribeInterface(*runtime, view);
}

void AfterFrame(bool drawn) {
    interfaceDirty = interfaceDirty || drawn;
    const double now = emscripten_get_now();
    if (!interfaceDirty || now - interfaceExportedMs < 100.0) return;
    interfaceDirty = false;
    interfaceExportedMs = now;
    std::string current = CurrentInterface();
    if (current == exportedInterface) return;
    exportedInterface = std::move(current);
    EM_ASM({
        if (Module.railslideInterface) Module.railslideInterface(UTF8ToString($0));
    }, exportedInterface.c_str());
}

void Fail(const std::string& message) {
    std::cerr << "railslide: " << message << '\n';
    EM_ASM({
        if (Module.railslideFailed) Module.railslideFailed(UTF8ToString($0));
    }, message.c_str());
}

// The browser keeps files in memory; every save is copied to its storage at once.
void SaveToBrowserStorage(const std::filesystem::path&) {
    EM_ASM({
        if (Module.railslideSync) Module.railslideSync();
    });
}

// The start, in pieces of about a frame's length each, so the page answers while it starts:
// the shipped levels a few at a time, the session, the graphics context, the renderer's font and its programs one at a time, the
// art a few at a time while the programs compile, the programs' results, the atlas's packing
// and its upload a band at a time, the sounds a few at a time, then the scenes.
// Each piece runs in a task of its own.
struct Startup {
    app::Options options;
    // Why the level of the page's link was refused: the player's own game is played instead.
    std::string linkProblem;
    int stage = 0;
    std::size_t next = 0;
    std::optional<LevelsDatabase::Loading> levels;
    std::optional<DatabaseLoadResult> shipped;
};
Startup startup;

// Short enough that a phone four times slower than a desktop still answers within 50 ms.
constexpr double PieceMs = 6.0;
// About 5 ms of level files on a desktop.
constexpr std::size_t LevelsPerPiece = 32;

// Builds the items of `names` from `startup.next` on until a piece's time is up; true once all
// are built.
template <typename Build>
bool BuildSome(std::span<const std::string_view> names, Build build) {
    const double start = emscripten_get_now();
    while (startup.next < names.size()) {
        build(names[startup.next++]);
        if (emscripten_get_now() - start > PieceMs) break;
    }
    if (startup.next < names.size()) return false;
    startup.next = 0;
    return true;
}

void Finish() {
    // The page shares through the system's share sheet when it has one and falls back to the
    // clipboard on its own, so the game cannot know a copy happened: it claims none.
    platform::ShareService::Instance().SetClipboardHook([](std::string_view text) {
        platform::web::WebRuntime::ShareText(std::string(text));
        return false;
    });
    platform::SystemServices::Instance().SetOpenUrlHook([](std::string_view url) {
        platform::web::WebRuntime::OpenUrl(std::string(url));
        return true;
    });
    platform::SetAfterWriteHook(&SaveToBrowserStorage);
    // A page may not read the clipboard unasked: the page asks the player to paste the code
    // into a question of its own, and answers later through railslide_pasted.
    platform::SystemServices::Instance().SetPasteHook([](platform::SystemServices::PasteAnswer answer) {
        pendingPaste = std::move(answer);
        EM_ASM({
            if (Module.railslidePaste) Module.railslidePaste();
        });
    });

    content::RegisterScenes(runtime->scenes, session->Levels());
    if (editing) content::RegisterEditorScene(runtime->scenes, *editing);
    // ?level=N comes as --level N: the game scene opens on that level, as the program's does.
    platform::SceneLoader::Instance().LoadMenuAtStartup(editing                      ? SceneNames::Editor
                                                        : startup.options.level > 0 ? SceneNames::Game
                                                                                   : SceneNames::Menu);
    if (!startup.linkProblem.empty()) {
        std::cerr << "railslide: " << startup.linkProblem << '\n';
        // The banner holds one short line; the page's console has the whole reason.
        platform::Notices::Instance().Show("That level link cannot be opened", LinkNoticeSeconds);
    }

    // A tester's page moves the game only by scripts, frame for frame as the desktop program does.
    heldByPage = EM_ASM_INT({ return Module.railslideHeld ? 1 : 0; }) != 0;
    runtime->SetHeld(heldByPage);
    // A page in real time searches for a hint or the editor's solve a slice a frame; one moved
    // by scripts waits for the answer, so that a script repeats.
    runtime->answersWait = heldByPage;
    runtime->SetAfterFrameHook(&AfterFrame);
    runtime->StartMainLoop();
    EM_ASM({
        if (Module.railslideReady) Module.railslideReady();
    });
}

void StartPiece(void*) {
    std::string error;
    bool more = true;
    switch (startup.stage) {
    case 0: {
        // The shipped levels are read a few files a piece, for the player's own game; a level
        // link or another pack is read with the session.
        app::Options& chosen = startup.options;
        if (!chosen.open.empty() || !chosen.levels.empty()) {
            ++startup.stage;
            StartPiece(nullptr);
            return;
        }
        if (!startup.levels) {
            startup.levels.emplace(platform::AssetLocator::Path("levels/database.json"));
            break;
        }
        if (startup.levels->Step(LevelsPerPiece)) {
            startup.shipped = startup.levels->Finish();
            startup.levels.reset();
            ++startup.stage;
        }
        break;
    }
    case 1: {
        app::Options& chosen = startup.options;
        // The editor (?edit) works on a draft in the page's storage; a link (#edit=CODE) starts one.
        if (!chosen.edit.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(chosen.edit).parent_path(), ec);
            editing = app::OpenEditorSession(chosen, error);
            if (!editing) {
                startup.linkProblem = error;
                chosen.edit.clear();
            }
            chosen.open.clear();
        }
        session = app::GameSession::Create(chosen, false, error, startup.shipped ? &*startup.shipped : nullptr);
        startup.shipped.reset();
        // A page opened from a level link whose level the game refuses is the player's own
        // game, in the menu, with the reason on screen.
        if (!session && !chosen.open.empty()) {
            startup.linkProblem = error;
            chosen.open.clear();
            chosen.level = 0;
            session = app::GameSession::Create(chosen, false, error);
        }
        if (!session) {
            Fail(error);
            return;
        }
        // The links the game hands on point at the page it is on.
        if (char* page = emscripten_run_script_string("location.origin + location.pathname"); page && *page) {
            LevelShare::SetLinkBase(page);
        }
        ++startup.stage;
        break;
    }
    case 2: {
        platform::web::WebRuntimeOptions web;
        // The page's ?samples= and ?scale= hold the world's drawing where the device would choose.
        web.worldSamples =
            EM_ASM_INT({ return Module.railslideWorldSamples === undefined ? -1 : Module.railslideWorldSamples; });
        web.worldScale = static_cast<float>(
            EM_ASM_DOUBLE({ return Module.railslideWorldScale === undefined ? 0 : Module.railslideWorldScale; }));
        runtime = platform::web::WebRuntime::Open(web, &error);
        if (!runtime) {
            Fail(error);
            return;
        }
        sound.emplace(session->Services(), runtime->GetAudio());
        ++startup.stage;
        break;
    }
    case 3:
        if (!runtime->StartRenderer(&error)) {
            Fail(error);
            return;
        }
        ++startup.stage;
        break;
    case 4:
        if (!runtime->StartNextProgram()) {
            runtime->SizeCanvas();
            ++startup.stage;
        }
        break;
    case 5:
        if (BuildSome(content::Meshes::Names(), [](std::string_view name) {
                if (auto mesh = content::Meshes::Build(name)) runtime->GetRenderer().AddMesh(name, *mesh);
            }))
            ++startup.stage;
        break;
    case 6:
        if (BuildSome(content::Sprites::Names(), [](std::string_view name) {
                if (auto image = content::Sprites::Build(name)) runtime->GetRenderer().AddSprite(name, *image);
            }))
            ++startup.stage;
        break;
    case 7:
        // The programs compiled while the art was made; a driver still at work is asked again
        // a piece later.
        if (runtime->FinishRenderer(&error)) {
            if (!error.empty()) {
                Fail(error);
                return;
            }
            ++startup.stage;
        }
        break;
    case 8:
        if (runtime->GetRenderer().PackAtlasStep()) ++startup.stage;
        break;
    case 9:
        if (BuildSome(content::Sounds::Names(), [](std::string_view name) {
                if (auto clip = content::Sounds::Build(name)) runtime->GetAudio().AddClip(name, std::move(*clip));
            }))
            ++startup.stage;
        break;
    default:
        Finish();
        more = false;
        break;
    }
    if (more) emscripten_async_call(&StartPiece, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        Fail(error);
        return 2;
    }
    if (!platform::AssetLocator::Locate(options->assets, error)) {
        Fail(error);
        return 2;
    }
    startup.options = *options;
    StartPiece(nullptr);
    return 0;
}

// Runs command `index` of a script; the page calls it for one command after another, drawing
// in between. A bad script fails at its first call with the bad line, before anything runs.
// Answers one line of JSON: {"ok":..,"output":..,"error":..,"done":..}; done once the script has
// no command after this one or it said quit.
extern "C" EMSCRIPTEN_KEEPALIVE const char* railslide_run_script_command(const char* text, int index) {
    static std::string answer;
    nlohmann::json result;
    std::string error;
    std::ostringstream out;
    bool ok = false;
    bool done = true;
    if (!runtime) {
        error = "the game has not started";
    } else if (const auto commands = app::ParseScript(text ? text : "", "script", error)) {
        ok = true;
        if (index >= 0 && static_cast<std::size_t>(index) < commands->size()) {
            const app::ScriptCommand& command = (*commands)[static_cast<std::size_t>(index)];
            runtime->SetHeld(true);
            runtime->answersWait = true;
            app::WebHost host(*runtime);
            app::ScriptRunner runner(host, out, "script");
            ok = runner.Run({command}, error);
            runtime->SetHeld(heldByPage);
            runtime->answersWait = heldByPage;
            done = command.kind == app::ScriptCommand::Kind::Quit ||
                   static_cast<std::size_t>(index) + 1 >= commands->size();
        }
    }
    result["ok"] = ok;
    result["output"] = out.str();
    result["error"] = ok ? std::string() : error;
    result["done"] = done || !ok;
    answer = result.dump();
    return answer.c_str();
}

// Another tab saved; the page has copied the browser's storage in. The store takes in what
// that tab stored and writes back whatever this tab has that the other lacked.
extern "C" EMSCRIPTEN_KEEPALIVE void railslide_storage_changed() {
    if (!session) return;
    if (!platform::SettingsStore::Instance().Refresh().changed) return;
    SkinCatalogue::Instance().ReadStoredSelection();
    if (MenuController* menu = MenuController::instance.Get()) menu->ShowStoredProgress();
}

// The browser's storage refused a save, or did not answer: the player is told as on the
// desktop; the page tries again at the next save.
extern "C" EMSCRIPTEN_KEEPALIVE void railslide_storage_refused(const char* reason) {
    platform::Preferences::ReportUnsaved(reason && *reason ? reason : "the browser's storage refused it");
}

// The page's answer to a paste: the text the player gave, or none (`given` 0) when they did not.
extern "C" EMSCRIPTEN_KEEPALIVE void railslide_pasted(const char* text, int given) {
    platform::SystemServices::PasteAnswer answer = std::move(pendingPaste);
    pendingPaste = nullptr;
    if (!answer) return;
    answer(given && text ? std::optional<std::string>(text) : std::nullopt);
}

// The interface as the accessibility layer sees it, now (see InterfaceExport.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* railslide_interface() {
    static std::string answer;
    answer = runtime ? CurrentInterface() : std::string("null");
    return answer.c_str();
}

// A press of the accessibility layer's button over the element at this point of the page
// (CSS pixels), through the page's own touch path.
extern "C" EMSCRIPTEN_KEEPALIVE void railslide_press(double pageX, double pageY) {
    if (!runtime) return;
    const glm::vec2 origin = runtime->CanvasOrigin();
    runtime->PressAt({static_cast<float>(pageX) - origin.x, static_cast<float>(pageY) - origin.y});
}

// The phone's Back, from the page's history: one step back, as the key is.
extern "C" EMSCRIPTEN_KEEPALIVE void railslide_back() {
    if (runtime) runtime->PressKey(platform::Key::Back);
}
