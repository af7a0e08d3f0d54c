// The game in a browser page. The page mounts the player's storage at /data and the packed
// assets at /assets before this runs, passes the options on the command line, and waits for
// railslideReady; from then on the browser's animation frames drive the game.
#include <filesystem>
#include <iostream>
#include <system_error>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/EditorStart.h"
#include "app/GameArt.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/WebHost.h"
#include "content/EditorScene.h"
#include "content/SceneRegistry.h"
#include "content/art/Sounds.h"
#include "flow/LevelShare.h"
#include "flow/SceneNames.h"
#include "menu/MenuController.h"
#include "platform/AssetLocator.h"
#include "platform/AtomicFile.h"
#include "platform/Notices.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"
#include "platform/SkinCatalogue.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/web/WebRuntime.h"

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
    // A page opened from a level link whose level the game refuses is the player's own game,
    // in the menu, with the reason on screen.
    app::Options chosen = *options;
    std::string linkProblem;
    // The editor (?edit) works on a draft in the page's storage; a link (#edit=CODE) starts one.
    if (!chosen.edit.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(chosen.edit).parent_path(), ec);
        editing = app::OpenEditorSession(chosen, error);
        if (!editing) {
            linkProblem = error;
            chosen.edit.clear();
        }
        chosen.open.clear();
    }
    session = app::GameSession::Create(chosen, false, error);
    if (!session && !chosen.open.empty()) {
        linkProblem = error;
        chosen.open.clear();
        chosen.level = 0;
        session = app::GameSession::Create(chosen, false, error);
    }
    if (!session) {
        Fail(error);
        return 2;
    }
    // The links the game hands on point at the page it is on.
    if (char* page = emscripten_run_script_string("location.origin + location.pathname"); page && *page) {
        LevelShare::SetLinkBase(page);
    }
    runtime = platform::web::WebRuntime::Open({}, &error);
    if (!runtime) {
        Fail(error);
        return 1;
    }
    sound.emplace(session->Services(), runtime->GetAudio());
    app::AddGameArt(runtime->GetRenderer());
    for (std::string_view name : content::Sounds::Names())
        if (auto clip = content::Sounds::Build(name)) runtime->GetAudio().AddClip(name, std::move(*clip));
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
    platform::SceneLoader::Instance().LoadMenuAtStartup(editing              ? SceneNames::Editor
                                                        : chosen.level > 0 ? SceneNames::Game
                                                                           : SceneNames::Menu);
    if (!linkProblem.empty()) {
        std::cerr << "railslide: " << linkProblem << '\n';
        // The banner holds one short line; the page's console has the whole reason.
        platform::Notices::Instance().Show("That level link cannot be opened", LinkNoticeSeconds);
    }

    // A tester's page moves the game only by scripts, frame for frame as the desktop program does.
    heldByPage = EM_ASM_INT({ return Module.railslideHeld ? 1 : 0; }) != 0;
    runtime->SetHeld(heldByPage);
    runtime->StartMainLoop();
    EM_ASM({
        if (Module.railslideReady) Module.railslideReady();
    });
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
            app::WebHost host(*runtime);
            app::ScriptRunner runner(host, out, "script");
            ok = runner.Run({command}, error);
            runtime->SetHeld(heldByPage);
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
    platform::SkinCatalogue::Instance().ReadStoredSelection();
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
