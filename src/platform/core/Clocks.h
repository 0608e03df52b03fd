#pragma once
// The clocks work is measured on: the calling thread's CPU time (what the work itself cost, however busy the
// machine is), the whole process's CPU time, and the monotonic wall clock (what a player waits). They are for
// budgets of work that changes nothing in the game (a slice of sound synthesis a frame) and for reports;
// nothing the simulation decides may ever depend on them.

class Clocks {
public:
    // Seconds of CPU time the calling thread has used. Where no thread clock exists (the web build) it is
    // the wall clock.
    static double ThreadCpuSeconds();
    // Seconds of CPU time the whole process has used, every thread counted (the wall clock where none
    // exists).
    static double ProcessCpuSeconds();
    // Seconds on the monotonic wall clock, from an arbitrary start.
    static double WallSeconds();
};
