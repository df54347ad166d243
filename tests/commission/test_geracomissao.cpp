// Commission generation.
