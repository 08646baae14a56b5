#pragma once

namespace Engine {

// Game time in seconds since start. TimeScale 0 stops game time (waits,
// tweens and fixed ticks all stand still); real time keeps running.
class Clock {
  public:
    double Now() const { return mTime; }
    float DeltaTime() const { return mDelta; }
    double RealTime() const { return mReal; }
    float TimeScale = 1;
    float FixedStep = 0.02f;
    // Advance by a real-time step; returns the game-time step.
    float Advance(float realDt) {
        if (realDt < 0) realDt = 0;
        mReal += realDt;
        mDelta = realDt * (TimeScale > 0 ? TimeScale : 0);
        mTime += mDelta;
        return mDelta;
    }
    // Number of fixed steps now due; keeps the remainder for the next frame.
    int TakeFixedSteps(int maxSteps) {
        mAccum += mDelta;
        int n = 0;
        while (mAccum >= FixedStep && n < maxSteps) {
            mAccum -= FixedStep;
            ++n;
        }
        if (n == maxSteps && mAccum > FixedStep) mAccum = 0; // drop a long stall
        return n;
    }
    double TimeToNextFixed() const { return FixedStep - mAccum; }

  private:
    double mTime = 0;
    double mReal = 0;
    float mDelta = 0;
    double mAccum = 0;
};

} // namespace Engine
