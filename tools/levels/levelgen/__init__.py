"""Builds the level, car and race-prop templates of the game from compact descriptions."""
