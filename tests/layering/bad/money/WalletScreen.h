#pragma once

// A screen of the money folder, for the layering check's own test.
