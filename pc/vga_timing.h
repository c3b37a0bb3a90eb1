#pragma once
// The 70 Hz text-mode frame of the VGA: 28.322 MHz dot clock, 900 dots a line,
// 449 lines a frame, the vertical retrace pulse on lines 412 and 413.
namespace pc {

inline constexpr double kDotClockHz = 28'322'000.0;
inline constexpr double kLineMs = 900.0 * 1000.0 / kDotClockHz;
inline constexpr int kLinesPerFrame = 449;
inline constexpr double kFrameMs = kLineMs * kLinesPerFrame;  // 14.268 ms, 70.087 Hz
inline constexpr double kRetraceStartMs = kLineMs * 412;
inline constexpr double kRetraceEndMs = kLineMs * 414;

// Blink of attribute bit 7 and of the cursor, counted in frames as the VGA does.
inline constexpr int kCursorBlinkFrames = 16;  // on 8, off 8
inline constexpr int kTextBlinkFrames = 32;    // on 16, off 16

}  // namespace pc
