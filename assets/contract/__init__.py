"""The contract between the game code and its resources: the list of names and the checks."""
