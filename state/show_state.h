#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/runtime.h"
#include "platform/sys/file_read.h"
#include "platform/sys/shared_text.h"

namespace roseheart {

// The raw bytes of the three picture files, each possibly empty.
struct PictureSet {
  rh::sys::Bytes background;
  rh::sys::Bytes roseNormal;
  rh::sys::Bytes roseFocus;
};

// Milliseconds, stored as read: zero and negative values occur.
struct DelaySet {
  std::int32_t subtitleStepMs = 0;
  std::int32_t paintingStepMs = 0;
  std::int32_t flickerStepMs = 0;
};

struct ScreenSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The running copies of the heart tables, point k at position k. The lists keep the tables'
// names.
struct HeartLayout {
  std::vector<std::int32_t> HeartX;  // NOLINT(readability-identifier-naming)
  std::vector<std::int32_t> HeartY;  // NOLINT(readability-identifier-naming)
};

struct ShowTexts {
  rh::sys::SharedText subtitleText;
  std::string nameText;
  std::int32_t textColor = 0;  // 0x00BBGGRR
};

// The rose copies in creation order (rose 2 first); the template rose is not in it.
using RoseList = std::vector<rh::gui::ComponentRef>;
// Line k of the message file at position k, possibly empty.
using MessageLines = std::vector<std::string>;

// Everything the show's routines share. Only `flickerStop` is written by one thread while
// another reads it; every other field is written on the UI thread only.
struct ShowState {
  std::atomic<std::int32_t> flickerStop{0};  // 0 runs the highlight, 25 stops it
  rh::gui::ThreadHandle flickerWorker;
  PictureSet pictureSet;
  RoseList roseList;
  DelaySet delaySet;
  ScreenSize screenSize;
  HeartLayout heartLayout;
  ShowTexts showTexts;
  MessageLines messageLines;
  rh::gui::ComponentRef currentRose;
};

// The one instance, with static lifetime.
ShowState& TheShowState();

// Makes every record empty: buffers, texts and lists empty, numbers 0. `flickerStop`,
// `flickerWorker` and `currentRose` are left as they are.
void InitShowState();

// Gives the fields that InitShowState leaves alone (`flickerStop`, `flickerWorker`,
// `currentRose`) the values a new process starts with, so that the show can run again in the
// same process.
void ResetShowStateForNewRun();

// The exit routine: releases every buffer, text and list of the state. Numbers and handles are
// left as they are; nothing runs on the state afterwards.
void FreeShowState();

}  // namespace roseheart
