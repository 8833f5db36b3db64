#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/music.h"
#include "platform/backend/backend.h"
#include "platform/gui/template.h"
#include "platform/sys/bytes.h"
#include "platform/sys/shared_text.h"

namespace rh::gui {

// A loaded window; id 0 names no window. Refers, never owns: an operation on a window that is
// gone does nothing.
struct WindowRef {
  std::uint32_t id = 0;
  friend bool operator==(const WindowRef&, const WindowRef&) = default;
};

// One live component of a loaded window; (0, 0) names none. Owns nothing.
struct ComponentRef {
  std::uint32_t window = 0;
  std::uint32_t component = 0;
  friend bool operator==(const ComponentRef&, const ComponentRef&) = default;
};

// ---- The program's start and end -------------------------------------------------------------

// What a program runs on: a display backend and a music player.
struct Platform {
  std::unique_ptr<backend::Backend> backend;
  std::unique_ptr<audio::MusicPlayer> music;
};
// Makes the platform; an empty backend means there is no usable display.
using PlatformFactory = std::function<Platform()>;

// Runs `programMain` on the calling thread, which becomes the UI thread, and returns the exit
// code: `programMain`'s result after the exit routines have run, or the code given to
// EndProgram, or 255 after a run-time error. The process itself is not ended, so a test can run
// several programs one after another. Every thread started through StartThread has been ended
// and joined when this returns.
int RunProgram(PlatformFactory factory, int (*programMain)());
// RunProgram's result when the clock halted the run (a headless run at its time limit, or with
// nothing left that could happen): not a process status. The exit routines have run.
constexpr int kRunHalted = 256;

// Makes the platform through the factory given to RunProgram. Windows can be loaded after it.
// Ends the program with status 1 and the line "no display: set DISPLAY or start an X server" on
// standard error when there is no usable display.
void Initialise();

// Each routine is kept once and called in registration order, without arguments, when the
// program ends normally; never after a run-time error.
void RegisterExitRoutine(void (*routine)());

// From its start no further event is delivered. Ends and joins every worker thread, destroys
// the windows, runs the exit routines and ends the program with `code`. Does not return.
[[noreturn]] void EndProgram(int code);

// The run-time error box: modal, error icon, one OK button, the code (when not 0) and the GBK
// message. After it is closed the windows are destroyed and the program ends with status 255
// (exit code -1) without the exit routines. Any thread; a second call while a box is already up
// shows no second box. Does not return.
[[noreturn]] void ShowRuntimeErrorAndExit(int code, const std::string& gbkMessage);

// ---- Windows ---------------------------------------------------------------------------------

// Builds the window and its components from the template (no event is delivered while it is
// built), runs the created event, shows the window if the template says visible, and runs the
// first-activated event once, after the first paint. Returns when all of that is done.
WindowRef LoadWindow(const WindowTemplate& windowTemplate);

// The live window most recently loaded from the template of this name; none when it is gone.
WindowRef FindWindow(const std::string& templateName);
// A component of a live window by its template name; none when the window is gone. A name that
// the template does not have is a programmer error.
ComponentRef ComponentOf(WindowRef window, const std::string& name);

// Asks the window to close: it is destroyed (its will-be-destroyed event runs) at the next
// processing of events.
void DestroyWindow(WindowRef window);

// A window moves in screen coordinates; an omitted side keeps its size.
void Move(WindowRef window, int left, int top, std::optional<int> width = std::nullopt,
          std::optional<int> height = std::nullopt);
void SetVisible(WindowRef window, bool visible);
void SetAlwaysOnTop(WindowRef window, bool onTop);
void SetEscCloses(WindowRef window, bool escCloses);

// The backend's handle of the window's native top-level window; 0 when gone.
std::uintptr_t NativeHandle(WindowRef window);

int ScreenWidth();
int ScreenHeight();

// ---- Components ------------------------------------------------------------------------------

// A component moves relative to its container's client area; an omitted side keeps its size.
// Nothing happens when the rectangle is unchanged.
void Move(ComponentRef component, int left, int top, std::optional<int> width = std::nullopt,
          std::optional<int> height = std::nullopt);
void SetVisible(ComponentRef component, bool visible);
int Width(ComponentRef component);
int Height(ComponentRef component);

void SetCaption(ComponentRef label, sys::SharedText gbk);
void SetTextColor(ComponentRef label, std::int32_t colorRef);
void SetTag(ComponentRef component, const std::string& gbk);
std::string Tag(ComponentRef component);

// Picture bytes: the component keeps its own copy and decodes it; empty or unrecognised bytes
// give no picture.
void SetPicture(ComponentRef pictureBox, const sys::Bytes& bytes);
void SetNormalImage(ComponentRef button, const sys::Bytes& bytes);
void SetHotImage(ComponentRef button, const sys::Bytes& bytes);
void SetPressedImage(ComponentRef button, const sys::Bytes& bytes);
void SetTransparentColor(ComponentRef button, std::int32_t colorRef);

// A new component made from the original's template settings (not its run-time values),
// hidden, in the same container, stacked directly behind the original, bound to the same
// handlers.
ComponentRef CopyComponent(ComponentRef original);

// The component whose handler is running, and its kind: none for a component that is gone.
ComponentRef EventComponent();
std::optional<ComponentKind> KindOf(ComponentRef component);

// ---- Loops, menus and boxes ------------------------------------------------------------------

// Handles every event pending for the UI thread, handlers running inside the call (to any
// depth).
void ProcessPendingEvents();

// Dispatches events until the program's last window is gone; returns at once if there is none.
void RunMessageLoop();

// Opens the menu's visible items as a popup menu with its top-left corner 3 pixels right of and
// below the pointer. Returns when it has closed; the chosen item's selected event runs after.
void PopupMenu(WindowRef window, ComponentRef menu);

// Message box flags, as the program passes them.
constexpr unsigned kMbOk = 0x0, kMbIconError = 0x10, kMbTopmost = 0x40000;

// A modal box with one OK button, owner-less and on top; Enter, Esc or a click on OK closes it.
// Blocks input to every other window of the program while open; repaints and cross-thread calls
// go on. Returns 1 (OK) when closed.
int MessageBox(const std::string& gbkText, unsigned flags, const std::string& gbkTitle);

// Plays the music file at `gbkPath` (a path as the file service takes it: backslashes allowed,
// letter case matched as Windows would) `count` times, -1 without end. Returns at once.
void PlayMusic(const std::string& gbkPath, int count);

// ---- Threads and waits -----------------------------------------------------------------------

struct ThreadHandle {
  std::uint32_t id = 0;  // 0: no thread
};

// Starts `routine` on a new thread at once. {0} when no thread can be made.
ThreadHandle StartThread(void (*routine)());
// Ends the thread "at once", cooperatively: its waits wake, its pending and later GUI calls are
// dropped on the UI thread, and the caller never waits for it. A thread that is gone or {0}:
// nothing happens.
void EndThread(ThreadHandle thread);
// Waits `ms` milliseconds without processing events; a negative value counts as 0. On a thread
// that has been ended the wait returns at once.
void Wait(int ms);

}  // namespace rh::gui
