// Prints a save file read by the run time's formatter as JSON, in the same shape as the game's
// `rollworks save dump`: every member of every record, maps in their order, texts as text.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Text.RegularExpressions;

// Binds the saved types to this program's own, whatever library name and version wrote them.
sealed class AnyLibraryBinder : SerializationBinder {
    static readonly string Own = typeof(SaveData).Assembly.FullName;
    static readonly Regex Library = new Regex(@"(?!mscorlib)\b[A-Za-z_][A-Za-z0-9_.]*, Version=[^,\]]+, Culture=[^,\]]+, PublicKeyToken=[^,\]]+");

    public override Type BindToType(string assemblyName, string typeName) {
        string local = Library.Replace(typeName, Own);
        Type own = typeof(SaveData).Assembly.GetType(local);
        if (own != null) return own;
        return Type.GetType(local + ", " + (assemblyName.StartsWith("mscorlib") ? assemblyName : Own), true);
    }
}

static class Dump {
    public static int Run(string path) {
        object root;
        try {
            using (var file = File.OpenRead(path)) {
                var formatter = new BinaryFormatter();
                formatter.Binder = new AnyLibraryBinder();
                root = formatter.Deserialize(file);
            }
        } catch (Exception e) {
            Console.Error.WriteLine("nrbf-oracle: " + path + ": " + e.GetType().Name + ": " + e.Message.Split('\n')[0]);
            return 1;
        }
        var data = root as SaveData;
        if (data == null) {
            Console.Error.WriteLine("nrbf-oracle: " + path + ": the root is not a SaveData");
            return 1;
        }
        var json = new StringBuilder();
        Save(json, data);
        Console.Out.Write(json.Append('\n').ToString());
        return 0;
    }

    static void Save(StringBuilder o, SaveData d) {
        o.Append("{\"saved_games\":{");
        bool first = true;
        foreach (var pair in d.saved_games) {
            if (!first) o.Append(',');
            first = false;
            Text(o, pair.Key);
            o.Append(':');
            Player(o, pair.Value);
        }
        o.Append("},\"last_save\":");
        Text(o, d.last_save);
        o.Append('}');
    }

    static void Player(StringBuilder o, PlayerData p) {
        if (p == null) {
            o.Append("null");
            return;
        }
        o.Append("{\"version\":");
        Text(o, p.version);
        o.Append(",\"last_save\":{\"ticks\":").Append(p.last_save.Ticks.ToString(CultureInfo.InvariantCulture));
        o.Append(",\"kind\":\"").Append(p.last_save.Kind).Append("\",\"text\":\"");
        o.Append(p.last_save.ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff", CultureInfo.InvariantCulture)).Append("\"}");
        o.Append(",\"unique_ids\":");
#if LEGACY
        o.Append("null");
#else
        if (p.unique_ids == null) {
            o.Append("null");
        } else {
            o.Append('{');
            bool first = true;
            foreach (var pair in p.unique_ids) {
                if (!first) o.Append(',');
                first = false;
                Text(o, pair.Key);
                o.Append(':').Append(pair.Value.ToString(CultureInfo.InvariantCulture));
            }
            o.Append('}');
        }
#endif
        o.Append(",\"currentScore\":").Append(Float(p.currentScore));
        o.Append(",\"currentSetIndex\":").Append(p.currentSetIndex);
        o.Append(",\"currentBuildIndex\":").Append(p.currentBuildIndex);
        o.Append(",\"buildCompletedOnSets\":");
        Ints(o, p.buildCompletedOnSets);
        o.Append(",\"buildPiecesIndexes\":[");
        for (int i = 0; i < p.buildPiecesIndexes.Count; ++i) {
            if (i > 0) o.Append(',');
            Ints(o, p.buildPiecesIndexes[i]);
        }
        o.Append("],\"ballsInSetsList\":[");
        for (int i = 0; i < p.ballsInSetsList.Count; ++i) {
            if (i > 0) o.Append(',');
            o.Append("{\"ballsInBuildsList\":[");
            var builds = p.ballsInSetsList[i].ballsInBuildsList;
            for (int k = 0; k < builds.Count; ++k) {
                if (k > 0) o.Append(',');
                o.Append("{\"ballTypesInBuildDictionary\":{");
                bool first = true;
                foreach (var pair in builds[k].ballTypesInBuildDictionary) {
                    if (!first) o.Append(',');
                    first = false;
                    o.Append('"').Append(pair.Key.ToString()).Append("\":").Append(pair.Value);
                }
                o.Append("}}");
            }
            o.Append("]}");
        }
        o.Append("],\"accumulatedGPSInBuildsList\":[");
        for (int i = 0; i < p.accumulatedGPSInBuildsList.Count; ++i) {
            if (i > 0) o.Append(',');
            o.Append(Float(p.accumulatedGPSInBuildsList[i]));
        }
        o.Append("],\"ballsCount\":").Append(p.ballsCount);
        o.Append(",\"score\":").Append(p.score);
        o.Append(",\"mergeCount\":").Append(p.mergeCount);
        o.Append(",\"tutoDone\":").Append(p.tutoDone ? "true" : "false");
        o.Append(",\"showUnboxing\":").Append(p.showUnboxing ? "true" : "false");
        o.Append(",\"showUnboxingTutorial\":").Append(p.showUnboxingTutorial ? "true" : "false");
        o.Append('}');
    }

    static string Float(float f) { return f.ToString("R", CultureInfo.InvariantCulture); }

    static void Ints(StringBuilder o, List<int> list) {
        o.Append('[');
        for (int i = 0; i < list.Count; ++i) {
            if (i > 0) o.Append(',');
            o.Append(list[i].ToString(CultureInfo.InvariantCulture));
        }
        o.Append(']');
    }

    // The game reads a missing text as the empty text.
    static void Text(StringBuilder o, string s) {
        o.Append('"');
        foreach (char c in s ?? "") {
            if (c == '"' || c == '\\') o.Append('\\').Append(c);
            else if (c < 0x20) o.Append("\\u").Append(((int)c).ToString("x4"));
            else o.Append(c);
        }
        o.Append('"');
    }
}
