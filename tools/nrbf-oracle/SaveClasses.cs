// The game's five saved types, declared as the game declares them: same names, field order and field types,
// so the run time's formatter writes and reads the same stream layout as the game's own codec.
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.Serialization;

#if LEGACY
// An older build of the game: another library name and version, and no unique_ids yet.
[assembly: AssemblyVersion("0.9.0.0")]
#else
[assembly: AssemblyVersion("1.0.0.0")]
#endif

public enum BallType { Lvl1 = 0, Lvl2 = 1, Lvl3 = 2, Lvl4 = 3, Lvl5 = 4, Lvl6 = 5, Lvl7 = 6, Lvl8 = 7, Lvl9 = 8, Lvl10 = 9 }

[Serializable]
public class SaveData {
    public Dictionary<string, PlayerData> saved_games = new Dictionary<string, PlayerData>();
    public string last_save = "";
}

[Serializable]
public class PlayerData {
    public const string VERSION = "0.01";

    public string version = VERSION;
    public DateTime last_save = DateTime.Now;
#if !LEGACY
    // Records written before this member existed still load; the game repairs the missing map.
    [OptionalField] public Dictionary<string, int> unique_ids = new Dictionary<string, int>();
#endif
    public float currentScore = 0;
    public int currentSetIndex = 0;
    public int currentBuildIndex = 0;
    public List<int> buildCompletedOnSets = new List<int>();
    public List<List<int>> buildPiecesIndexes = new List<List<int>>();
    public List<BallsInSet> ballsInSetsList = new List<BallsInSet>();
    public List<float> accumulatedGPSInBuildsList = new List<float>();
    public int ballsCount = 1;
    public int score = 200;
    public int mergeCount = 0;
    public bool tutoDone = false;
    public bool showUnboxing = true;
    public bool showUnboxingTutorial = true;
}

[Serializable]
public class BallsInSet {
    public List<BallsInBuild> ballsInBuildsList = new List<BallsInBuild>();
}

[Serializable]
public class BallsInBuild {
    public Dictionary<BallType, int> ballTypesInBuildDictionary = new Dictionary<BallType, int> { { BallType.Lvl1, 1 } };
}
