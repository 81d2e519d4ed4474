#pragma once

#include "engine/platform/runner.h"

/// Who the game is to the engine: its names, where its files live, its window and design size.
engine::AppIdentity game_identity();

/// Runner options that run this game (its identity and its start hook); every program, tool and
/// test that runs the game starts from these and adds its own.
engine::Runner::Options game_runner_options();
