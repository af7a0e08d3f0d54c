#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/EditorStart.h"
#include "app/GameSession.h"
#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Soak.h"
#include "content/EditorScene.h"
#include "content/SceneRegistry.h"
#include "flow/EditorController.h"
#include "flow/ProgressCode.h"
#include "flow/SceneNames.h"
#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryUse.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/storage/AssetLocator.h"
#include "platform/storage/AssetLocator.h"
#include "platform/storage/BoundedFile.h"
#include "platform/storage/BoundedFile.h"

#if RAILSLIDE_HAS_WINDOW
#include "app/GameArt.h"
#include "app/WindowHost.h"
#include "app/WindowPlace.h"
#include "platform/sdl/WindowRuntime.h"
#endif

namespace {

using namespace railslide;

constexpr int BadInput = 2;

int Fail(const std::string& message, int status) {
    std::cerr << "railslide: " << message << '\n';
    return status;
}

// Far longer than any script written by hand or by a test's loop of thousands of taps.
constexpr std::uintmax_t LargestScript = std::uintmax_t{16} << 20;

bool ReadScript(const std::string& source, std::string& text, std::string& error) {
    const platform::BoundedRead read = platform::ReadBoundedFile(source, LargestScript, text);
    if (read.Ok()) return true;
    error = "cannot read the script " + source + ": it " + read.problem;
    // A pipe never ends where a file does; standard input takes one line by line.
    if (read.problem.starts_with("is a FIFO")) error += " (--script - reads one from standard input)";
    return false;
}

// The progress in and out as a code, no window: the same store and merge rules as a game.
int RunProgressCode(const app::Options& options) {
    std::string error;
    const auto session = app::GameSession::Create(options, true, error);
    if (!session) return Fail(error, BadInput);
    if (options.exportProgress) {
        std::cout << ProgressCode::Encode(ProgressCode::Take(session->Settings())) << '\n';
        return 0;
    }
    const std::optional<ProgressRecord> record = ProgressCode::Decode(options.importProgress, error);
    if (!record) return Fail(error + "; nothing was changed", BadInput);
    std::cout << ProgressCode::Merge(session->Settings(), *record, &session->Services().Skins()).summary << '\n';
    return 0;
}

// With an editing session the editor is the first scene, and the game scenes are there for its
// play-tests; --level opens the game scene on that level (the session stored it as the current
// one); otherwise the game starts in the menu.
void StartGame(platform::Runtime& runtime, app::GameSession& session, const app::Options& options,
               EditorSession* editing) {
    content::RegisterScenes(runtime.scenes, session.Levels());
    if (editing) content::RegisterEditorScene(runtime.scenes, *editing);
    const char* first = editing ? SceneNames::Editor : options.level > 0 ? SceneNames::Game : SceneNames::Menu;
    platform::SceneLoader::Instance().LoadMenuAtStartup(first);
}

// Standard input runs each command as its line arrives, so a driver can read the answer to
// one `state` before it writes the next command.
int RunStream(app::ScriptHost& host) {
    app::ScriptRunner runner(host, std::cout, "stdin");
    std::string line, error;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        std::optional<app::ScriptCommand> command;
        if (!app::ParseScriptLine(line, number, "stdin", command, error)) return Fail(error, BadInput);
        if (!command) continue;
        bool quit = false;
        if (!runner.RunOne(*command, error, quit)) return Fail(error, BadInput);
        if (quit) break;
    }
    return 0;
}

int RunScript(app::ScriptHost& host, const std::vector<app::ScriptCommand>& commands, const std::string& source) {
    if (source == "-") return RunStream(host);
    app::ScriptRunner runner(host, std::cout, source);
    std::string error;
    if (!runner.Run(commands, error)) return Fail(error, BadInput);
    return 0;
}

#if RAILSLIDE_HAS_WINDOW
bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name); value && *value) return true;
    }
    return false;
#else
    return true;
#endif
}

// --window wins; else where the window was last time; else the default portrait window.
void PlaceWindow(const app::Options& options, const app::GameSession& session, platform::sdl::WindowOptions& window) {
    window.minWidth = app::MinWindowSide;
    window.minHeight = app::MinWindowSide;
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.exactSize = true;
        return;
    }
    const app::WindowPlaceLoadResult loaded = app::WindowPlace::Load(session.DataDir());
    if (!loaded.error.empty()) platform::Log::Warning(loaded.error + "; the window opens at its default place");
    if (const auto& place = loaded.place) {
        window.width = place->width;
        window.height = place->height;
        window.hasPosition = true;
        window.x = place->x;
        window.y = place->y;
        window.maximized = place->maximized;
    }
}

void RememberWindow(const platform::sdl::Window& window, const app::GameSession& session) {
    const platform::sdl::Window::Placement now = window.CurrentPlacement();
    app::WindowPlace place;
    place.x = now.x;
    place.y = now.y;
    place.width = std::clamp(now.width, app::MinWindowSide, app::MaxWindowSide);
    place.height = std::clamp(now.height, app::MinWindowSide, app::MaxWindowSide);
    place.maximized = now.maximized;
    std::string error;
    if (!place.Save(session.DataDir(), &error)) platform::Log::Warning(error);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    platform::MemoryUse::ReturnLargeBlocksWhenFreed();
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "railslide: " << error << '\n' << app::UsageText();
        return BadInput;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << "railslide " RAILSLIDE_VERSION "\n";
        return 0;
    }

    if (!platform::AssetLocator::Locate(options->assets, error)) return Fail(error, BadInput);
    if (options->exportProgress || !options->importProgress.empty()) return RunProgressCode(*options);

    std::vector<app::ScriptCommand> commands;
    const bool scripted = !options->script.empty();
    if (scripted && options->script != "-") {
        std::string text;
        if (!ReadScript(options->script, text, error)) return Fail(error, BadInput);
        auto parsed = app::ParseScript(text, options->script, error);
        if (!parsed) return Fail(error, BadInput);
        commands = std::move(*parsed);
    }

    const bool headless = options->headless || options->soak > 0 || !RAILSLIDE_HAS_WINDOW;
#if RAILSLIDE_HAS_WINDOW
    // Without a display SDL falls back to drawing off screen, where nobody sees the game and
    // nothing ever ends it. A driver asked for by name (offscreen for a test) is the caller's
    // choice.
    if (!headless && !HasDisplay()) return Fail("cannot open the game window: no display; --headless runs without one", 1);
#endif
    const auto session = app::GameSession::Create(app::GameOptionsWhileEditing(*options), headless, error);
    if (!session) return Fail(error, BadInput);
    std::unique_ptr<EditorSession> editing;
    if (!options->edit.empty()) {
        editing = app::OpenEditorSession(*options, error);
        if (!editing) return Fail(error, BadInput);
    }
    // The editor asks before a close throws unsaved changes away.
    struct CloseQuestion {
        explicit CloseQuestion(EditorSession* editing) {
            if (!editing) return;
            platform::SystemServices::Instance().SetCloseRequestHook([editing] { return EditorController::MayClose(*editing); });
        }
        ~CloseQuestion() { platform::SystemServices::Instance().SetCloseRequestHook(nullptr); }
    } closeQuestion(editing.get());

#if RAILSLIDE_HAS_WINDOW
    if (!headless) {
        platform::sdl::WindowRuntimeOptions windowOptions;
        // Scripts play on fixed frames, so they give the same game on any machine.
        if (scripted) windowOptions.fixedFrameSeconds = app::ScriptRunner::FrameSeconds;
        windowOptions.window.audio.sampleRate = app::GameSoundRate();
        PlaceWindow(*options, *session, windowOptions.window);
        auto runtime = platform::sdl::WindowRuntime::Open(windowOptions, &error);
        if (!runtime) return Fail("cannot open the game window (" + error + "); --headless runs without one", 1);
        const content::GameServices::AudioScope sound(session->Services(), runtime->GetAudioService());
        // A script plays the same game whatever the screen does with the window's focus; its
        // own focus and window commands still pause it.
        if (scripted) runtime->GetWindow().FollowOnlySimulatedWindowChanges(true);
        app::AddGameArt(runtime->GetRenderer());
        app::AddGameSounds(runtime->GetWindow().GetAudio());
        platform::ShareService::Instance().SetClipboardHook([&](std::string_view text) { return runtime->ShareText(std::string(text)); });
        platform::SystemServices::Instance().SetOpenUrlHook([&](std::string_view url) { return runtime->OpenUrl(std::string(url)); });
        platform::SystemServices::Instance().SetQuitHook([&] { runtime->Quit(); });
        platform::SystemServices::Instance().SetPasteHook(
            [&](platform::SystemServices::PasteAnswer answer) { answer(runtime->PasteText()); });
        // A player's frames are real time: a hint comes when its search ends, never holding one
        // up. Scripted frames are fixed, and so must be what a script sees.
        runtime->answersWait = scripted;
        StartGame(*runtime, *session, *options, editing.get());
        int status = 0;
        if (scripted) {
            app::WindowHost host(*runtime);
            status = RunScript(host, commands, options->script);
        } else {
            runtime->Run();
        }
        RememberWindow(runtime->GetWindow(), *session);
        platform::ShareService::Instance().SetClipboardHook(nullptr);
        platform::SystemServices::Instance().SetOpenUrlHook(nullptr);
        platform::SystemServices::Instance().SetQuitHook(nullptr);
        platform::SystemServices::Instance().SetPasteHook(nullptr);
        return status;
    }
#else
    if (!options->headless) std::cerr << "railslide: built without the window runtime; running headless\n";
#endif

    platform::HeadlessRuntime runtime;
    if (options->windowWidth > 0) {
        runtime.screen.width = options->windowWidth;
        runtime.screen.height = options->windowHeight;
    }
    StartGame(runtime, *session, *options, editing.get());
    app::HeadlessHost host(runtime);
    // A script's game may end itself, as the window's does.
    if (scripted) platform::SystemServices::Instance().SetQuitHook([&host] { host.Quit(); });
    if (options->soak > 0) {
        app::Soak soak(runtime, options->seedGiven ? options->seed : 0);
        const bool held = soak.Run(options->soak, error);
        std::cout << soak.Report() << '\n';
        return held ? 0 : Fail(error, 1);
    }
    if (!scripted) {
        // Without a script there is nobody to play: build the start and report it.
        runtime.Step(2);
        std::cout << host.State() << '\n';
        return 0;
    }
    const int status = RunScript(host, commands, options->script);
    platform::SystemServices::Instance().SetQuitHook(nullptr);
    return status;
}
