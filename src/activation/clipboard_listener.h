// The receiver of one capture's outcome. A capture creates one listener, hands it to the resident
// window, which calls OnClipboardChange at most once, OnFinish exactly once, and then deletes it.
#pragma once

class ClipboardListener {
  public:
    virtual ~ClipboardListener() = default;

    // The clipboard now holds what the simulated copy produced: read it and hand it on.
    virtual bool OnClipboardChange() = 0;
    // True once OnClipboardChange has run.
    virtual bool IsDone() = 0;
    // The capture is over, whether or not any text was captured.
    virtual void OnFinish() = 0;
};
