// The station: one object that owns the platform services, the settings, every fixed table and
// the state of each subsystem. Routines take it by reference; nothing lives in globals.
#pragma once

#include "common/DosFiles.h"
#include "common/ErrorModel.h"
#include "platform/Platform.h"
#include "vexa/tables/CommandState.h"
#include "vexa/tables/CoreState.h"
#include "vexa/tables/DecodeState.h"
#include "vexa/tables/DfState.h"
#include "vexa/tables/GpsState.h"
#include "vexa/tables/ListState.h"
#include "vexa/tables/MapState.h"
#include "vexa/tables/MapViewState.h"
#include "vexa/tables/MessageState.h"
#include "vexa/tables/ObjectState.h"
#include "vexa/tables/OverlayState.h"
#include "vexa/tables/RadioState.h"
#include "vexa/tables/Records.h"
#include "vexa/tables/SavedState.h"
#include "vexa/tables/Settings.h"
#include "vexa/tables/StationTables.h"
#include "vexa/tables/SymbolState.h"
#include "vexa/tables/WeatherState.h"

namespace vexa {

struct Station {
  explicit Station(platform::Platform& p) : platform(p), files(p.fs, errors) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  platform::Platform& platform;
  common::ErrorModel errors;
  common::DosFiles files;
  Settings settings;
  CoreState core;
  RadioState radio;
  DecodeState decode;
  StationTables tables;
  MapState maps;
  MapViewState view;
  SymbolState symbols;
  CommandState commands;
  OverlayState overlays;
  ListState lists;
  ObjectState objects;
  WeatherState weather;
  GpsState gps;
  DfState df;
  MessageState messaging;
  SavedState saved;
};

}  // namespace vexa
