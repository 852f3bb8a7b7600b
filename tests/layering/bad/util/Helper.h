#pragma once
#include "ui/Widget.h"
