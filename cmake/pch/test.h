// The tests' precompiled header: the tree's common headers, and GoogleTest (QTest's headers depend on which Qt modules a test links).
#pragma once
#include "qt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
