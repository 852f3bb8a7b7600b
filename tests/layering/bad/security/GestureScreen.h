#pragma once

// A screen of the security folder, for the layering check's own test.
