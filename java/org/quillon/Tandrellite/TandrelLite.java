package org.quillon.Tandrellite;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the app's activity: the native methods the library exports, and the static
 * methods the library calls, each of which only records the call with its arguments.
 */
public class TandrelLite {
    // ---- implemented by the library ----
    public static native int GetAppStart();
    public static native int btnAppEnd(int value);
    public static native int rotionView();
    public static native int openStore();
    public static native int openGStore();
    public static native int openGameStart();
    public static native int getCoin20();
    public static native int getCoin60();
    public static native int getCoin150();
    public static native int getCoin400();
    public static native int resumeGame();
    public static native int closeStore();
    public static native int closeIntersitial();
    public static native int cloaseApp();

    // ---- called by the library ----
    private static final List<String> calls = new ArrayList<>();
    private static int orientation = 1;

    private static synchronized void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
    }

    /** The calls recorded since the last take, oldest first. */
    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static void OpenFeint() { record("OpenFeint"); }
    public static void AppEnd() { record("AppEnd"); }
    public static void onLaunchDashBoard() { record("onLaunchDashBoard"); }
    public static void addOpenFeint() { record("addOpenFeint"); }
    public static void submitScore(String identifier, int score) { record("submitScore", identifier, score); }
    public static void submitAchievement(String identifier, int percent) {
        record("submitAchievement", identifier, percent);
    }
    public static void updateDashboardOrientation(int value) { record("updateDashboardOrientation", value); }
    public static void showProgressDlg(int show) { record("showProgressDlg", show); }
    public static void kakaotalk() { record("kakaotalk"); }
    public static void facebook() { record("facebook"); }
    public static void tweeter() { record("tweeter"); }
    public static void setScreenOrientation(int value) {
        record("setScreenOrientation", value);
        orientation = value;
    }
    /** The last orientation set (the activity's own numbering), portrait at first. */
    public static int getScreenOrientation() {
        record("getScreenOrientation");
        return orientation;
    }
    public static void openShortageCoinAlert() { record("openShortageCoinAlert"); }
    public static void openCautionAlert() { record("openCautionAlert"); }
    public static void openGameOverShortageCoinAlert() { record("openGameOverShortageCoinAlert"); }
    public static void buyCoins(int pack) { record("buyCoins", pack); }
    public static void showInterstitial() { record("showInterstitial"); }
    public static void showBannerAD() { record("showBannerAD"); }
}
