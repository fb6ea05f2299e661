#include "platform/testing/test_world.h"
