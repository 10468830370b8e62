package org.quillon.Tandrellite;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the library from a JVM as the app would: java BridgeDriver libtandrel.so libtandrel_probe.so
 * Run in a fresh folder that holds the content tree: the settings store starts empty.
 */
public final class BridgeDriver {
    private static int failures = 0;
    private static final List<String> seen = new ArrayList<>();

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);

        // First surface: launch, then the loading scene leads to the title.
        TandrelRenderer.nativeInit(640, 960);
        expectCalls("launch", "setScreenOrientation(1)", "updateDashboardOrientation(1)");
        stepUntil("title entered", "addOpenFeint()", "showInterstitial()");
        check(TandrelProbe.storedInt("tandrelCoinNumber") == 4, "new player's credits plus the daily gift stored as 4");
        check(TandrelProbe.storedInt("S301S") == 0, "sound setting stored as on");
        expectBox("Gift has arrived.|1 Day = 1 Coin");

        check(TandrelLite.GetAppStart() == 0, "GetAppStart answers 0");
        check(TandrelLite.btnAppEnd(7) == 0, "btnAppEnd answers 0");
        check(TandrelLite.closeIntersitial() == 0, "closeIntersitial");
        check(TandrelLite.rotionView() == 0, "rotionView");

        // Purchases on the title.
        check(TandrelLite.openStore() == 0, "openStore");
        check(TandrelLite.getCoin20() == 0, "getCoin20");
        check(TandrelProbe.storedInt("tandrelCoinNumber") == 24, "20 credits added");
        expectBox("Purchase is complete!|1.99 USD");
        check(TandrelLite.getCoin60() == 0 && TandrelLite.getCoin150() == 0 && TandrelLite.getCoin400() == 0,
              "the other packs");
        check(TandrelProbe.storedInt("tandrelCoinNumber") == 634, "60, 150 and 400 credits added");
        expectBox("Purchase is complete!|4.99 USD");
        expectBox("Purchase is complete!|9.99 USD");
        expectBox("Purchase is complete!|19.99 USD");
        check(TandrelLite.closeStore() == 0, "closeStore");

        // The store request builds the title again; no second gift on the same day.
        check(TandrelLite.openGStore() == 0, "openGStore");
        stepUntil("title built again", "addOpenFeint()", "showInterstitial()");
        check(TandrelProbe.takeMessageBox() == null, "no second gift");
        check(TandrelLite.closeStore() == 0, "closeStore");

        // Background and foreground with the title music on.
        check(TandrelProbe.musicPlaying(), "title music");
        TandrelRenderer.nativeOnPause();
        check(!TandrelProbe.musicPlaying(), "music paused in the background");
        TandrelRenderer.nativeOnResume();
        check(TandrelProbe.musicPlaying(), "music back in the foreground");

        // A new game from the title, and a purchase while it runs.
        check(TandrelLite.openGameStart() == 0, "openGameStart");
        check(TandrelProbe.storedInt("tandrelCoinNumber") == 633, "a credit spent on the new game");
        for (int i = 0; i < 120; ++i) TandrelRenderer.nativeRender();
        check(TandrelLite.getCoin20() == 0, "getCoin20 in the game");
        check(TandrelProbe.storedInt("tandrelCoinNumber") == 653, "credits stored outside the title too");
        expectBox("Purchase is complete!|1.99 USD");

        // Every outward call, with its arguments, against the activity's real methods.
        TandrelLite.takeCalls();
        TandrelProbe.callEveryOutward();
        expectExactly("every outward call", "OpenFeint()", "AppEnd()", "onLaunchDashBoard()", "addOpenFeint()",
                      "submitScore(1151447,123456)", "submitAchievement(1635382,50)",
                      "updateDashboardOrientation(2)", "showProgressDlg(1)", "kakaotalk()", "facebook()",
                      "tweeter()", "setScreenOrientation(3)", "getScreenOrientation()",
                      "openShortageCoinAlert()", "openCautionAlert()", "openGameOverShortageCoinAlert()",
                      "buyCoins(7)", "showInterstitial()", "showBannerAD()");
        check(TandrelProbe.directorPaused(), "the alerts paused the director");
        check(TandrelLite.resumeGame() == 0 && !TandrelProbe.directorPaused(), "resumeGame resumes");
        check(TandrelProbe.screenOrientation() == 3, "getScreenOrientation returns the activity's answer");
        TandrelLite.takeCalls();

        // A surface lost and made again.
        TandrelRenderer.nativeInit(640, 960);
        check(TandrelProbe.postCount("event_come_to_foreground") == 1, "second surface posts the notification");
        expectExactly("no second launch");

        check(TandrelLite.cloaseApp() == 0, "cloaseApp");
        check(!TandrelProbe.hasRunningScene(), "the director ended");

        if (failures > 0) {
            System.err.println("bridge driver: " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("bridge driver: all checks passed");
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.err.println("bridge driver: FAILED: " + what);
        }
    }

    // Every expected call is among those recorded since the last look.
    private static void expectCalls(String what, String... expected) {
        seen.addAll(TandrelLite.takeCalls());
        for (String call : expected) check(seen.contains(call), what + ": " + call + " in " + seen);
        seen.clear();
    }

    private static void expectExactly(String what, String... expected) {
        List<String> calls = TandrelLite.takeCalls();
        check(calls.equals(Arrays.asList(expected)), what + ": got " + calls);
    }

    // Steps frames until every expected call was recorded (at most ten seconds of frames).
    private static void stepUntil(String what, String... expected) {
        for (int frame = 0; frame < 600; ++frame) {
            TandrelRenderer.nativeRender();
            seen.addAll(TandrelLite.takeCalls());
            if (seen.containsAll(Arrays.asList(expected))) break;
        }
        expectCalls(what, expected);
    }

    private static void expectBox(String box) {
        String shown = TandrelProbe.takeMessageBox();
        check(box.equals(shown), "message box " + box + ", got " + shown);
    }
}
