#pragma once

// Every action of the engine, for code that builds sequences of them.
#include "engine/action/action.h"
#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/action/action_manager.h"
#include "engine/action/bezier_by.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease.h"
#include "engine/action/fade.h"
#include "engine/action/jump_by.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat.h"
#include "engine/action/rotate.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
