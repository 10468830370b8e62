#pragma once

#include <stdint.h>

// The library's entries for hosts that are not a Java VM (the desktop host). The Java
// renderer reaches the same code through its native methods; the activity's native
// method cloaseApp takes the same path as tandrel_close_app.
extern "C" {

// The drawing surface exists, width x height pixels. The first call creates the game's
// application object and launches it; later calls (the surface was lost and made again)
// only rebuild the drawing state and post "event_come_to_foreground".
void tandrel_surface_created(int width, int height);
// One frame of the engine's frame loop (nothing while the loop is stopped).
void tandrel_step_frame(void);
// The app went to the background / came back.
void tandrel_enter_background(void);
void tandrel_enter_foreground(void);
// Ends the engine's director: the running scene leaves and no scene runs afterwards.
void tandrel_close_app(void);

// Without a Java VM every call the game makes into the activity is reported here by the
// activity method's name and its whole-number argument (the orientation, the credit pack;
// 0 for calls without one) instead, so a desktop host can stand in for the activity
// (answer "showInterstitial" with the native closeIntersitial, end on "AppEnd", turn the
// window on "setScreenOrientation", ...). What it returns answers a query such as
// "getScreenOrientation"; other calls ignore it.
typedef int32_t (*tandrel_activity_handler)(const char* method, int32_t argument);
void tandrel_set_activity_handler(tandrel_activity_handler handler);

// Where an on-screen control of the running game scene lies, so that a host can press it
// from the keyboard with a touch of its own: control 0 button A, 1 button B, 2 the pad.
// Writes its centre in the game's window points (y up) and its scaled touch radius, and
// returns 1; 0 (nothing written) when no game scene with that control runs.
int tandrel_control_point(int control, float* x, float* y, float* reach);

}  // extern "C"
