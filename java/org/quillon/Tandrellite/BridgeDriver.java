package org.quillon.Tandrellite;

import java.util.List;

/** Drives the library from a JVM: java BridgeDriver libtandrel.so libtandrel_probe.so */
public final class BridgeDriver {
    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        check(TandrelProbe.storedInt("tandrelCoinNumber") == 0, "fresh store");
        System.out.println("bridge driver: all checks passed");
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("bridge driver: FAILED: " + what);
            System.exit(1);
        }
    }
}
