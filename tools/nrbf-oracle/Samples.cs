// Sample saves written by the run time's formatter: the fixtures that the game's reader must decode.
// Every list and map is built with Add only, and every text is a literal, so the game's writer can
// reproduce each file byte for byte from its decoded content.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class Samples {
    public static void WriteAll(string dir) {
        Directory.CreateDirectory(dir);
#if LEGACY
        Write(dir, "legacy_library.data", Legacy());
#else
        Write(dir, "empty.data", new SaveData());
        Write(dir, "first_write.data", FirstWrite());
        Write(dir, "rich.data", Rich());
#endif
    }

    static void Write(string dir, string name, SaveData data) {
        using (var file = File.Create(Path.Combine(dir, name))) new BinaryFormatter().Serialize(file, data);
    }

    static SaveData Saved(PlayerData player) {
        var data = new SaveData();
        data.saved_games.Add("player", player);
        data.last_save = "player";
        return data;
    }

    static BallsInBuild Balls(params object[] levelsAndCounts) {
        var b = new BallsInBuild();
        b.ballTypesInBuildDictionary = new Dictionary<BallType, int>();
        for (int i = 0; i < levelsAndCounts.Length; i += 2) {
            b.ballTypesInBuildDictionary.Add((BallType)levelsAndCounts[i], (int)levelsAndCounts[i + 1]);
        }
        return b;
    }

    static List<int> Ints(params int[] values) {
        var list = new List<int>();
        foreach (int v in values) list.Add(v);
        return list;
    }

#if LEGACY
    static SaveData Legacy() {
        var p = new PlayerData();
        p.last_save = new DateTime(2025, 6, 1, 9, 15, 30, DateTimeKind.Local);
        p.currentScore = 77.5f;
        p.buildCompletedOnSets.Add(1);
        p.buildPiecesIndexes.Add(Ints(3, 1));
        var set = new BallsInSet();
        set.ballsInBuildsList.Add(Balls(BallType.Lvl2, 2));
        set.ballsInBuildsList.Add(new BallsInBuild());
        p.ballsInSetsList.Add(set);
        p.ballsCount = 4;
        p.showUnboxing = false;
        return Saved(p);
    }
#else
    // The game's first write: a new record whose unboxing flag the game flow has just cleared.
    static SaveData FirstWrite() {
        var p = new PlayerData();
        p.last_save = new DateTime(2026, 12, 23, 8, 30, 0, DateTimeKind.Local);
        p.showUnboxing = false;
        return Saved(p);
    }

    // Two sets with spare list capacity, enum-keyed maps in non-sorted order, an empty map, shared empty
    // lists, unique ids, and a second save that shares texts with the first.
    static SaveData Rich() {
        var p = new PlayerData();
        p.last_save = new DateTime(638461249271234567, DateTimeKind.Local);
        p.unique_ids.Add("ball", 57);
        p.unique_ids.Add("gate_Ab3xY9kLmQ2", -3);
        p.currentScore = 12345.678f;
        p.currentSetIndex = 1;
        p.currentBuildIndex = 1;
        p.buildCompletedOnSets = Ints(2, 1, 0);
        p.buildPiecesIndexes.Add(Ints(0, 1, 2, 3, 4, 5));
        p.buildPiecesIndexes.Add(Ints(7, 8));
        p.buildPiecesIndexes.Add(Ints(3));
        p.buildPiecesIndexes.Add(new List<int>());
        p.buildPiecesIndexes.Add(new List<int>());
        var set0 = new BallsInSet();
        set0.ballsInBuildsList.Add(Balls(BallType.Lvl1, 3, BallType.Lvl2, 1, BallType.Lvl3, 2));
        set0.ballsInBuildsList.Add(new BallsInBuild());
        set0.ballsInBuildsList.Add(Balls(BallType.Lvl10, 1, BallType.Lvl5, 4));
        var set1 = new BallsInSet();
        set1.ballsInBuildsList.Add(new BallsInBuild());
        set1.ballsInBuildsList.Add(Balls());
        p.ballsInSetsList.Add(set0);
        p.ballsInSetsList.Add(set1);
        foreach (float f in new[] { 1.5f, 0.1f, 250.25f, 3e7f, 0f }) p.accumulatedGPSInBuildsList.Add(f);
        p.ballsCount = 42;
        p.score = 98765;
        p.mergeCount = 314;
        p.tutoDone = true;
        p.showUnboxing = false;

        var second = new PlayerData();
        second.last_save = new DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind.Local);
        foreach (var id in new[] { "ball", "a", "b", "c", "d" }) second.unique_ids.Add(id, id.Length);
        var everyLevel = new BallsInSet();
        everyLevel.ballsInBuildsList.Add(Balls(BallType.Lvl1, 1, BallType.Lvl2, 2, BallType.Lvl3, 3, BallType.Lvl4, 4,
                                               BallType.Lvl5, 5, BallType.Lvl6, 6, BallType.Lvl7, 7, BallType.Lvl8, 8,
                                               BallType.Lvl9, 9, BallType.Lvl10, 10));
        second.ballsInSetsList.Add(everyLevel);
        second.currentScore = -0.0f;
        second.ballsCount = 0;

        var data = Saved(p);
        data.saved_games.Add("slot2", second);
        return data;
    }
#endif
}
