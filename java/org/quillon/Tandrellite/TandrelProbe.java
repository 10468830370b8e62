package org.quillon.Tandrellite;

/** Test-only view into the loaded library's state (libtandrel_probe). */
final class TandrelProbe {
    private TandrelProbe() {}

    static native int storedInt(String key);
    static native boolean directorPaused();
    static native boolean hasRunningScene();
    /** "title|text" of the oldest message box not yet taken, or null. */
    static native String takeMessageBox();
    static native int postCount(String notification);
    static native boolean musicPlaying();
    /** Makes each of the library's outward calls once. */
    static native void callEveryOutward();
    /** The library's getScreenOrientation, answered by the activity. */
    static native int screenOrientation();
}
