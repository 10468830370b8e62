package org.quillon.Tandrellite;

/** The engine's renderer: the drawing surface's life and the frame steps reach the library here. */
public class TandrelRenderer {
    /** The drawing surface was created (again), in pixels. */
    public static native void nativeInit(int width, int height);
    /** One frame. */
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
