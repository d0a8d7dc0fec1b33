// How high a voice is: the fundamental frequency of a recording, for the driver's view of
// Quib's voice (and for checking that he says things back higher than he heard them).
#pragma once

#include <cstddef>

namespace Home {

// The median fundamental frequency in Hz of the voiced parts of `count` mono samples at
// `rate` Hz, between 70 and 1000 Hz; 0 when nothing in it is voiced. Each 40 ms window
// (half overlapping, at a quarter of the rate) whose loudness is at least a tenth of the
// loudest window's counts when its normalised autocorrelation peaks above 0.6; its pitch is
// the shortest lag within 90 % of that peak (so a period's multiples are not taken for it).
float VoicePitchHz(const float* samples, size_t count, int rate);

}  // namespace Home
